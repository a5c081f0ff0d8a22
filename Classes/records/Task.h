#pragma once
// A level ("task") of a map with its stored record. Task types 1..7 are battle levels 1..7; type 8 is
// the second map's battle (played as level 11, its results kept under key 8).
// Stored keys (%d = type): "task_%d_medal" (int 0), "task_%d_score" (int 0), "task_%d_locked" (bool:
// false for task 1, true for the others), "task_%d_headshotNum" (int 0), "task_%d_headshotRate" (float 0),
// "task_%d_killNum" (int 0).

#include <string>

#include "engine/engine.h"
#include "records/LevelRecord.h"

class Task final : public engine::Ref {
public:
    enum Type : int { kNone = -1, kTask1 = 1, kTask2, kTask3, kTask4, kTask5, kTask6, kTask7, kTask8 };
    static constexpr int kFirst = 1;
    static constexpr int kLast = 8;

    // Type -1, medal 0, no image, locked.
    static Task* create();
    bool init() { return true; }
    // The type set, the card picture for types 1..7 (none otherwise), and the record read.
    static Task* getTask(Type type);
    static Task* getTask(int type) { return getTask(static_cast<Type>(type)); }

    // Loads medal, score, lock, headshot number, headshot rate and kill number of this type; save()
    // writes the six in the same order and flushes the store. A stored rate that is not a number reads
    // as 0.
    void read();
    void save();

    Type getType() const { return taskType; }
    void setType(Type t) { taskType = t; }
    const std::string& getImg() const { return img; }
    void setImg(const std::string& s) { img = s; }
    int getMedal() const { return medal; }
    void setMedal(int n) { medal = n; }
    int getScore() const { return score; }
    void setScore(int n) { score = n; }
    bool isLocked() const { return locked; }
    void setLocked(bool on) { locked = on; }
    int getHeadshotNum() const { return headshotNum; }
    void setHeadshotNum(int n) { headshotNum = n; }
    // Headshots over kills, a fraction.
    float getHeadshotRate() const { return headshotRate; }
    void setHeadshotRate(float r) { headshotRate = r; }
    int getKillNum() const { return killNum; }
    void setKillNum(int n) { killNum = n; }

    // The five best results as one record.
    LevelRecord getRecord() const;
    void setRecord(const LevelRecord& record);
    // Raises the record to `held` (each value only when held's is strictly greater) and saves it when
    // anything changed; returns whether it did.
    bool raiseRecord(const LevelRecord& held);

    // The card picture of a type ("" for types outside 1..7).
    static std::string imageFor(int type);

private:
    Type taskType = kNone;
    int medal = 0;
    int score = 0;
    int headshotNum = 0;
    float headshotRate = 0;
    int killNum = 0;
    std::string img;
    bool locked = true;
};
