/*
 * Activates the listed objects on every enable; an empty list does nothing, and each entry must be
 * set.
 */
#include "game/camera/ShowOnEnable.h"

#include "engine/core/GameObject.h"

void ShowOnEnable::OnEnable() {
    for (int i = 0; i < objects.Count(); ++i) objects[i]->SetActive(true);
}

void ShowOnEnable::Reflect(engine::TypeBuilder<ShowOnEnable>& t) { t.field<&ShowOnEnable::objects>("objects"); }
