/*
 * Binds the button's parts to string names; it has no behaviour of its own, as
 * LevelManager::FillList sets its pictures, number and click action.
 */
#include "map/LevelButton.h"

#include "platform/ui/Text.h"

ENG_REGISTER(LevelButton) {
    t.field("levelText", &LevelButton::levelText);
    t.field("unLock", &LevelButton::unLock);
    t.field("levelUnLock", &LevelButton::levelUnLock);
    t.field("star1", &LevelButton::star1);
    t.field("star2", &LevelButton::star2);
    t.field("star3", &LevelButton::star3);
    t.field("levelLock", &LevelButton::levelLock);
    t.field("levelUnlocked", &LevelButton::levelUnlocked);
}
