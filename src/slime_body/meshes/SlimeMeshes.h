#pragma once
// The named slime meshes the activities use (MeshLibrary names, with their blend shapes):
//
//   "SlimeBlob"         the soft dome that is poked, stretched and coloured; no shapes
//   "SlimeSquashPad"    a long pad with one dent per press zone: shapes "Dent1".."Dent4"
//   "SlimeSpikes"       the spike layer of the magnet activity: shape "Spikes"
//   "SlimeMagnetLayer"  the layer that swells under resting magnets: shape "Swell"
//   "SlimeBall"         the ball the ropes are pulled from: shape "Full" (0 is the emptied ball)
//   "SlimeStrand"       a sausage of slime along x, from -1 to 1, for stretching
//   "MagnetBlock"       a rounded bar for the magnets
//
// Scenes place press zones and magnets with the layout below, so it lives here with the shapes.

#include "platform/core/Math.h"
#include "platform/mesh/MeshData.h"

namespace platform {

struct SquashPadLayout {
  static constexpr Vec3 size{3.2f, 0.8f, 1.4f};
  static constexpr int zoneCount = 4;
  // Dent n (shape n - 1) is centred over this x; all dents lie on z = 0, on top of the pad.
  static constexpr float dentX[zoneCount] = {-1.05f, -0.35f, 0.35f, 1.05f};
  static constexpr float dentDepth = 0.35f;
  static constexpr float dentRadius = 0.3f;
};

MeshData makeSquashPad();
MeshData makeSpikeLayer();
MeshData makeMagnetLayer();
MeshData makeSlimeBall();
MeshData makeSlimeStrand();
MeshData makeMagnetBlock();

}  // namespace platform
