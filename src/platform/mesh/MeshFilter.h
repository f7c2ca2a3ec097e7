#pragma once
// The mesh an object shows. The shared mesh is never edited; mesh() hands this object its own
// copy the first time it is asked for, and from then on the renderer draws that copy.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/mesh/MeshLibrary.h"

namespace platform {

class MeshFilter : public Component {
 public:
  MeshRef sharedMesh;

  static void describe(TypeBuilder<MeshFilter>& t);
  ~MeshFilter() override;

  // This object's own editable instance (null when there is no mesh).
  MeshData* mesh();
  // What the renderer draws: the instance when there is one, else the shared mesh.
  const MeshData* drawnMesh() const;
  bool hasInstance() const { return instance_ != nullptr; }
  void setSharedMesh(SharedMesh mesh, std::string name = {});
  // Gives the object a mesh made in code, as its own instance.
  void setMesh(MeshData mesh);

  void dump(nlohmann::json& out) const override;

 private:
  void replaceInstance(std::unique_ptr<MeshData> instance);
  std::unique_ptr<MeshData> instance_;
};

}  // namespace platform
