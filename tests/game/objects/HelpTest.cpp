/*
 * Moves the hero in and out of a sign's zone on the hazard course to see when its help panel is
 * active, then checks that the signs have text.
 */
#include "HazardCourse.h"
#include "objects/HelpController.h"
#include "platform/ui/Text.h"

using hazardtest::Course;

TEST(Help, PanelShowsWhileTheHeroIsInTheZone) {
    Course c;
    ASSERT_TRUE(c.loaded);
    eng::Object* sign = c.find("HelpJump");
    ASSERT_NE(sign, nullptr);
    eng::Object* panel = sign->GetComponent<HelpController>()->help.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    const float x = sign->transform().position().x;
    c.placeHero(x, 2);
    // placeHero only moves the hero here and runs no frames, so the panel can react only once
    // these have passed.
    c.frames(3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NE(panel->GetComponentInChildren<eng::Text>(), nullptr);
    c.placeHero(x - 2.2f, 2);
    c.frames(3);
    EXPECT_FALSE(panel->activeSelf()) << "hidden as soon as the hero is out";
    // A hurt hero neither shows nor hides it.
    c.heroObj().setTag("Bleed");
    c.placeHero(x, 2);
    c.frames(3);
    EXPECT_FALSE(panel->activeSelf());
    // The hero still stands in the zone, so it must leave and come back to enter it under this
    // tag.
    c.heroObj().setTag("Player");
    c.placeHero(x - 2.2f, 2);
    c.frames(3);
    c.placeHero(x, 2);
    c.frames(3);
    ASSERT_TRUE(panel->activeSelf());
    c.heroObj().setTag("Bleed");
    c.placeHero(x - 2.2f, 2);
    c.frames(3);
    EXPECT_TRUE(panel->activeSelf());
}

// Each sign teaches its control in words; the ones with keys show a key cap and an on-screen button.
TEST(Help, EverySignOnTheCourseHasItsText) {
    Course c;
    ASSERT_TRUE(c.loaded);
    int signs = 0;
    for (HelpController* h : c.world().FindObjectsOfType<HelpController>()) {
        ++signs;
        eng::Object* panel = h->help.get();
        ASSERT_NE(panel, nullptr) << h->gameObject().name();
        // A hidden panel is inactive, so the search has to include inactive objects.
        auto* text = c.world().FindIncludingInactive(h->gameObject().name() + "/Help Canvas/Panel/Text");
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->GetComponent<eng::Text>()->text.empty());
    }
    // With no signs found the loop would check nothing and pass; the count prevents that.
    EXPECT_EQ(signs, 5);
}
