#pragma once
// The one call-back from the menu screens and the alert dialog to whoever listens (the root layer).

class IEventListener {
public:
    virtual ~IEventListener() = default;
    // `sender`: the reporting object. `type`: the sender's tag (a screen's screen tag; 0 for an alert).
    // `code`: the event, numbered per sender. `data`: an event-specific pointer or null; a pointer to a
    // value may point into the sender's call frame and is valid only during the call.
    virtual void onEvent(void* sender, int type, int code, void* data) = 0;
};
