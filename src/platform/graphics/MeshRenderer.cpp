/*
 * Keeps enabled mesh renderers on their LiveList, joining in onEnable and leaving in onDisable.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/graphics/LiveList.h"

namespace platform {

void MeshRenderer::onEnable() { LiveList<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { LiveList<MeshRenderer>::remove(this); }

REGISTER_TYPE(MeshRenderer);

}  // namespace platform
