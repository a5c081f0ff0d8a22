/*
 * Shows or hides a menu screen at once for each of the four transitions, and passes its events to
 * the listener along with the screen's tag, so one listener can tell several screens apart.
 */
#include "BaseUILayer.h"

bool BaseUILayer::init() { return engine::Layer::init(); }

void BaseUILayer::leftInScreen() { setVisible(true); }
void BaseUILayer::leftOutSceen() { setVisible(false); }
void BaseUILayer::rightInScreen() { setVisible(true); }
void BaseUILayer::rightOutScreen() { setVisible(false); }

void BaseUILayer::onInScreenFinished() { engine::TouchDispatcher::shared().setDispatchEvents(true); }

void BaseUILayer::sendEvent(int code, void* data) {
    if (eventListener) eventListener->onEvent(this, getTag(), code, data);
}
