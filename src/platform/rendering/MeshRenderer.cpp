#include "platform/rendering/MeshRenderer.h"

namespace platform {
REGISTER_TYPE(MeshRenderer);
}
