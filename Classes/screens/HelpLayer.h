#pragma once
// The help screen: the instructions picture under a title bar, and a back button that reports
// code kBack (1) to the listener.

#include "engine/engine.h"
#include "screens/BaseUILayer.h"

class HelpLayer final : public BaseUILayer {
public:
    static HelpLayer* create();
    bool init() override;

    enum Code { kBack = 1 };

    void onBackSelected(engine::Ref* item);

private:
    engine::RefPtr<engine::MenuItem> backButton;
};
