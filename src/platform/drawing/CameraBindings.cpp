// The camera's field of view as a named property, so tweens and clips can zoom it.

#include "platform/animation/PropertyBindings.h"
#include "platform/camera/Camera.h"

namespace platform {

namespace {
[[maybe_unused]] const bool fieldOfViewBound = PropertyBindings::addFloat<Camera>(
    PropertyBindings::kFieldOfView, [](const Camera& c) { return c.fieldOfView(); },
    [](Camera& c, float degrees) { c.setFieldOfView(degrees); });
}  // namespace

}  // namespace platform
