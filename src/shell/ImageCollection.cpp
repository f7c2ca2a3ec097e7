/*
 * Keeps one shared collection behind a static pointer, which awake claims, onDestroy gives up and
 * Instance fills with an empty collection when nothing is set.
 */
#include "ImageCollection.h"

#include "platform/core/World.h"

using namespace platform;

void ImageCollection::describe(TypeBuilder<ImageCollection>& t) {
  t.field("BaseImage", &ImageCollection::BaseImage)
      .field("BreakImage", &ImageCollection::BreakImage)
      .field("StretchImage", &ImageCollection::StretchImage)
      .field("SplashImage", &ImageCollection::SplashImage);
}

void ImageCollection::awake() {
  // The first to wake keeps the place; a later one leaves it alone.
  if (!instance) instance = this;
}

void ImageCollection::onDestroy() {
  if (instance == this) instance = nullptr;
}

ImageCollection& ImageCollection::Instance() {
  // The dereference below relies on awake having run within addComponent, since only awake sets
  // instance.
  if (!instance) World::current().createObject("ImageCollection").addComponent<ImageCollection>();
  return *instance;
}

REGISTER_TYPE(ImageCollection);
