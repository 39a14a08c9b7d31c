/*
 * Hides its object after a real-time wait on the first start, or at once when the static flag is
 * already set.
 */
#include "menus/SplashLogo.h"

#include "platform/core/Object.h"

ENG_REGISTER(SplashLogo) { t.field("seconds", &SplashLogo::seconds); }

void SplashLogo::Start() {
    if (shownThisRun_) {
        gameObject().SetActive(false);
        return;
    }
    shownThisRun_ = true;
    StartCoroutine(Hide());
}

eng::Routine SplashLogo::Hide() {
    co_await eng::WaitForSecondsRealtime(seconds);
    gameObject().SetActive(false);
}
