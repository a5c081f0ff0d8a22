/*
 * Loads and stores one level's record under keys built from its type, and raises it to better
 * results. getTask sets the type before read, since the keys depend on it; raiseRecord merges into
 * a copy through LevelRecord::raiseTo and saves only when a value rose.
 */
#include "records/Task.h"

#include <cmath>
#include <cstdio>

#include "app/Res.h"
#include "battle/rules/Levels.h"

namespace {

std::string keyFor(const char* field, int type) {
    char key[64];
    std::snprintf(key, sizeof key, "task_%d_%s", type, field);
    return key;
}

constexpr const char* kImages[] = {Res::task::s_task_01, Res::task::s_task_02, Res::task::s_task_03,
                                   Res::task::s_task_04, Res::task::s_task_05, Res::task::s_task_06,
                                   Res::task::s_task_07};

}  // namespace

Task* Task::create() { return engine::createWith<Task>(); }

// The level check guards the index, as kImages holds pictures for types 1 to 7 alone.
std::string Task::imageFor(int type) { return battle::isFirstMapLevel(type) ? kImages[type - 1] : ""; }

Task* Task::getTask(Type type) {
    Task* task = create();
    task->setType(type);
    task->setImg(imageFor(type));
    task->read();
    return task;
}

void Task::read() {
    const auto& store = engine::UserDefault::shared();
    const int t = taskType;
    medal = store.getIntegerForKey(keyFor("medal", t), 0);
    score = store.getIntegerForKey(keyFor("score", t), 0);
    locked = store.getBoolForKey(keyFor("locked", t), t != 1);
    headshotNum = store.getIntegerForKey(keyFor("headshotNum", t), 0);
    headshotRate = store.getFloatForKey(keyFor("headshotRate", t), 0);
    // Left as NaN, the rate could never rise again, since each comparison with it in raiseTo is
    // false.
    if (std::isnan(headshotRate)) headshotRate = 0;
    killNum = store.getIntegerForKey(keyFor("killNum", t), 0);
}

void Task::save() {
    auto& store = engine::UserDefault::shared();
    const int t = taskType;
    store.setIntegerForKey(keyFor("medal", t), medal);
    store.setIntegerForKey(keyFor("score", t), score);
    store.setBoolForKey(keyFor("locked", t), locked);
    store.setIntegerForKey(keyFor("headshotNum", t), headshotNum);
    store.setFloatForKey(keyFor("headshotRate", t), headshotRate);
    store.setIntegerForKey(keyFor("killNum", t), killNum);
    store.flush();
}

// The values follow the member order of LevelRecord; two swapped ints would still compile.
LevelRecord Task::getRecord() const { return {score, medal, headshotNum, killNum, headshotRate}; }

void Task::setRecord(const LevelRecord& record) {
    score = record.score;
    medal = record.medals;
    headshotNum = record.headshots;
    killNum = record.kills;
    headshotRate = record.headshotRatio;
}

bool Task::raiseRecord(const LevelRecord& held) {
    LevelRecord record = getRecord();
    if (!record.raiseTo(held)) return false;
    setRecord(record);
    // save writes all six values, so the lock goes out too, as this object holds it.
    save();
    return true;
}
