/*
 * Plays, stops or queries the audio source of a named object, looking it up afresh on each call so
 * that no pointer is kept between calls.
 */
#include "slime_body/SceneSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

using platform::AudioSource;

AudioSource* SceneSound::find(const std::string& objectName) {
  platform::GameObject* object = platform::World::current().find(objectName);
  return object ? object->getComponent<AudioSource>() : nullptr;
}

// Can be called every frame: a source that is still playing is left alone, not restarted.
void SceneSound::keepPlaying(const std::string& objectName) {
  if (AudioSource* source = find(objectName); source && !source->isPlaying()) source->play();
}

void SceneSound::stop(const std::string& objectName) {
  if (AudioSource* source = find(objectName)) source->stop();
}

bool SceneSound::isPlaying(const std::string& objectName) {
  AudioSource* source = find(objectName);
  return source && source->isPlaying();
}
