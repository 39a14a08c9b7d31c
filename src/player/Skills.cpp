/*
 * Rewrites the power-up labels every frame from the stored counts, matched by position in the
 * list; unset labels and a list shorter than four are tolerated.
 */
#include "player/Skills.h"

#include <string>

#include "persist/GlobalValue.h"
#include "platform/ui/Text.h"

void Skills::Update() { SetSkill(); }

void Skills::SetSkill() {
    const int counts[] = {GlobalValue::Item1(), GlobalValue::Item2(), GlobalValue::Item3(), GlobalValue::Item4()};
    for (size_t i = 0; i < 4 && i < skills.size(); ++i)
        if (eng::Text* label = skills[i].get()) label->text = std::to_string(counts[i]);
}

ENG_REGISTER(Skills) {
    t.field("skills", &Skills::skills);
    t.method("SetSkill", &Skills::SetSkill);
}
