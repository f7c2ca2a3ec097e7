/*
 * Keeps the shared LiveList of mesh renderers in step with enabling and disabling.
 */
#include "platform/rendering/MeshRenderer.h"

#include "platform/rendering/LiveList.h"

namespace platform {

void MeshRenderer::onEnable() { LiveList<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { LiveList<MeshRenderer>::remove(this); }

REGISTER_TYPE(MeshRenderer);

}  // namespace platform
