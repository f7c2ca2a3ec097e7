/*
 * Destroys the object that owns the entering collider, while the zone itself stays to catch the
 * next one.
 */
#include "DestroyOnEnter.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace platform;

void DestroyOnEnter::onTriggerEnter(Collider& other) { World::current().destroy(other.gameObject()); }

REGISTER_TYPE(DestroyOnEnter);
REGISTER_TYPE_ALIAS(DestroyOnEnter, "ExtraDestroy");
REGISTER_TYPE_ALIAS(DestroyOnEnter, "dest_obj");
