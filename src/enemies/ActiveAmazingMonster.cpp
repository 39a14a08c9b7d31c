#include "enemies/ActiveAmazingMonster.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

ENG_REGISTER(ActiveAmazingMonster) { t.field("amazingMonster", &ActiveAmazingMonster::amazingMonster); }

void ActiveAmazingMonster::OnTriggerEnter2D(eng::Collider2D& other) {
    // Waking a monster that is already awake, or gone, does nothing.
    if (other.gameObject().CompareTag("Player"))
        if (eng::Object* m = amazingMonster.get()) m->SetActive(true);
}
