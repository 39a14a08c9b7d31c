/*
 * Shows the linked panel when a collider tagged "Player" enters the zone and hides it on exit;
 * other tags, or a missing panel, change nothing.
 */
#include "objects/HelpController.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

void HelpController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (eng::Object* panel = help.get(); panel && other.gameObject().CompareTag("Player")) panel->SetActive(true);
}

void HelpController::OnTriggerExit2D(eng::Collider2D& other) {
    if (eng::Object* panel = help.get(); panel && other.gameObject().CompareTag("Player")) panel->SetActive(false);
}

ENG_REGISTER(HelpController) { t.field("help", &HelpController::help); }
