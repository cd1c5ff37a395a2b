#pragma once

#include <cstdint>
#include <vector>

namespace Orvane::Model {

// One placed instance: a position on the ground (x, z), a turn r and a scale s. How the values are used is
// up to the game code that reads them.
struct Matrix {
    float x = 0;
    float z = 0;
    float r = 0;
    float s = 0;

    Matrix() = default;
    Matrix(float x_, float z_, float r_, float s_) : x(x_), z(z_), r(r_), s(s_) {}
    bool operator==(const Matrix&) const = default;
};

// The cells one hidden building covers, as cell indices of its zone.
struct GridInfo {
    std::vector<std::int32_t> gridList;

    void Dispose();
};

// One building resource (an id into the configuration's path table) and the places it stands.
class SceneBuildConfig {
  public:
    SceneBuildConfig() = default;
    SceneBuildConfig(const SceneBuildConfig&) = default;
    SceneBuildConfig& operator=(const SceneBuildConfig&) = default;
    virtual ~SceneBuildConfig() = default;

    std::int32_t path = 0;
    std::vector<Matrix> matrices;

    // Releases the placements, then what a derived record holds of its own.
    void Dispose();

  protected:
    virtual void OnDispose() {}
};

// A building the zone keeps hidden until the game reveals it, with the cells of each of its instances.
class SceneHiddenBuildConfig : public SceneBuildConfig {
  public:
    std::vector<GridInfo> gridInfos;

  protected:
    void OnDispose() override;
};

// The buildings of one zone. Its id is the zone's x × 100 + its y.
struct ZoneCfg {
    std::int32_t id = 0;
    std::vector<SceneBuildConfig> buildCfgs;
    std::vector<SceneHiddenBuildConfig> hiddenBuildCfgs;

    void Dispose();
};

}  // namespace Orvane::Model
