/*
 * Ties the platform's application events to the game: launch sets up the view and starts the root
 * scene, going to the background halts and saves, and closing goes through the root layer.
 */
#include "app/GameApplication.h"

#include "app/GameLayer.h"
#include "app/MyApp.h"

bool GameApplication::applicationDidFinishLaunching() {
    // Must precede building the scene, since GameLayer compares against this thread before it
    // creates itself on demand.
    GameLayer::setMainThread();
    engine::Director& director = engine::Director::shared();
    engine::View& view = engine::View::shared();
    director.setOpenGLView(&view);
    view.setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ShowAll);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(GameLayer::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::shared().pause();
    // Written out now because the system may end a background process without further notice.
    engine::UserDefault::shared().flush();
    MyApp::sharedInstance()->pauseAudio();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::shared().resume();
    MyApp::sharedInstance()->resumeAudio();
}

void GameApplication::applicationCloseRequested() {
    if (GameLayer* root = GameLayer::existingGameLayer())
        root->menuCloseCallback(nullptr);
    else
        engine::Director::shared().end();
}
