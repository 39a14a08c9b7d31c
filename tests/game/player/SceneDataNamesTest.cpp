/*
 * Looks up each listed script type in the global type registry by its text name, then asks the
 * returned type record for every listed field and method. The check runs one way: a listed name
 * that is not registered fails, while an extra registered member passes unnoticed. Matching is by
 * exact text, so odd spellings in the table are part of what is being held fixed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

// Scene data, prefabs and scenario scripts name fields and operations by these exact texts.
TEST(SceneDataNames, HeroPoolBulletAndCollectiblesDeclareTheirFieldsAndOperations) {
    // One expected type. An empty list, as HearItemController has for both, still requires the
    // type itself to be registered.
    struct Entry {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> methods;
    };
    const Entry entries[] = {
        {"PlayerController",
         {"playerRigid", "playerAnimator", "playerCollider", "speed", "jumpForce", "isMoveLeft", "isMoveRight",
          "isJump", "isGround", "isGround1", "isDoubleJump", "isCling", "isMovingPlatform", "isDead", "isBleed",
          "isBoot", "isActive", "isMagnet", "isUnDying", "isBullet", "BulletMask", "autoRun", "whatIsGround",
          "groundCheck", "groundCheck2", "groundCheckRadius", "movingPlatform", "bloodParticle", "gameData",
          "bulletPool", "gameControl", "bootStateAnim", "magnetAnim", "statePlayer", "IsActive", "IsDead",
          "IsBleed", "IsBoot", "IsMagnet", "IsUnDying"},
         {"MoveLeftDown", "MoveLeftUp", "MoveRightDown", "MoveRightUp", "Jump", "Fire", "Bleed", "Die", "KillBoss",
          "HasItem", "UseItem", "UnMagnet", "PlayerRespawn"}},
        {"ObjectPooler", {"poolObject", "poolAmount", "listPools"}, {}},
        {"BulletController", {"playerControl", "gameCotrol", "direction", "isStarted", "speed"}, {"checkDirection"}},
        {"BootStateControl", {"playerControl", "target", "playerAnimator"}, {"RotateLeft", "RotateRight"}},
        {"Skills", {"skills"}, {"SetSkill"}},
        {"CoinItemController",
         {"gameData", "gameControl", "player", "coinPos", "isCollected", "distanceX", "distanceY", "speed", "isMove",
          "myCollider", "IsCollected"},
         {}},
        {"BulletItemControl",
         {"gameData", "gameControl", "bulletPos", "isCollected", "distanceX", "distanceY", "speed", "myCollider",
          "IsCollected"},
         {}},
        {"BulletTranslate", {"timeDelay", "minY", "maxY", "speed", "direction", "isCollected", "isMove"}, {}},
        {"StarItemController", {"timeDirection", "direction", "starCollected", "gameData", "starParticle"}, {}},
        {"HearItemController", {}, {}},
        {"ItemBootController", {"playerControl", "myCollider"}, {}},
    };
    for (const Entry& e : entries) {
        // Adds the type name to any failure below, since the field and method checks print only
        // the member name.
        SCOPED_TRACE(e.type);
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(e.type);
        // Has to stop the test here, because the loops below dereference t. The member checks use
        // EXPECT instead, so one run reports all the missing names of a type.
        ASSERT_NE(t, nullptr);
        for (const auto& f : e.fields) EXPECT_NE(t->field(f), nullptr) << f;
        for (const auto& m : e.methods) EXPECT_NE(t->method(m), nullptr) << m;
    }
}
