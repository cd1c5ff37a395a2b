/*
 * Exercises meshes as plain data, then the renderers that draw them and the ambient light. The
 * mesh tests need no engine: they set streams and indices, then read back bounds, versions and
 * storage to see what a change kept, dropped or refused. The renderer and ambient tests build an
 * Engine first, because scene objects and the current render settings are reached through it.
 * Expected values are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "tests/engine/math/math_expect.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

// Positions go in before indices, because indices are checked against the vertex count. The
// corners give each axis a different range, x 0 to 1, y 0 to 2 and z -1 to 0, so a bounds mistake
// that swaps axes shows up.
std::shared_ptr<Mesh> Triangle() {
    auto mesh = Mesh::Create("Triangle");
    const std::array<Vector3, 3> positions = {Vector3(0, 0, 0), Vector3(0, 2, 0), Vector3(1, 0, -1)};
    mesh->SetVertices(positions);
    const std::array<std::uint32_t, 3> indices = {0, 1, 2};
    mesh->SetTriangles(indices);
    return mesh;
}

TEST(MeshTest, RejectedChangesLeaveTheMeshAsItWas) {
    auto mesh = Triangle();
    const std::array<Vector3, 2> twoNormals = {Vector3::up(), Vector3::up()};
    EXPECT_THROW(mesh->SetNormals(twoNormals), ArgumentError);
    EXPECT_TRUE(mesh->normals().empty());

    // With three vertices the last valid index is 2, so 3 is the smallest one out of range. The
    // second list has valid indices but a length that is not a multiple of three.
    const std::array<std::uint32_t, 3> pastTheEnd = {0, 1, 3};
    const std::array<std::uint32_t, 4> notTriangles = {0, 1, 2, 0};
    EXPECT_THROW(mesh->SetTriangles(pastTheEnd), ArgumentOutOfRangeError);
    EXPECT_THROW(mesh->SetTriangles(notTriangles), ArgumentError);
    // Both the length and the sub-mesh are wrong here, since only sub-mesh 0 exists; the error
    // type shows that the sub-mesh is checked before the length.
    EXPECT_THROW(mesh->SetTriangles(notTriangles, 1), IndexOutOfRangeError);
    EXPECT_THROW(mesh->setSubMeshCount(-1), ArgumentOutOfRangeError);
    EXPECT_EQ(mesh->GetSubMesh(0).indices, (std::vector<std::uint32_t>{0, 1, 2}));

    // Four indices are two lines, in a second sub-mesh.
    mesh->setSubMeshCount(2);
    mesh->SetIndices(notTriangles, MeshTopology::kLines, 1);
    EXPECT_EQ(mesh->GetSubMesh(1).topology, MeshTopology::kLines);
    EXPECT_EQ(mesh->GetSubMesh(0).topology, MeshTopology::kTriangles);
}

TEST(MeshTest, BoundsFollowThePositionsAndANewVertexCountDropsWhatNoLongerFits) {
    auto mesh = Triangle();
    EXPECT_TRUE(Near3(mesh->bounds().min(), {0, 0, -1}));
    EXPECT_TRUE(Near3(mesh->bounds().max(), {1, 2, 0}));
    const std::array<Color, 3> colors = {Color::red(), Color::green(), Color::blue()};
    mesh->SetColors(colors);

    const std::array<Vector3, 3> moved = {Vector3(0, 0, 0), Vector3(0, 4, 0), Vector3(3, 0, 0)};
    mesh->SetVertices(moved);  // same count: the other streams still fit
    EXPECT_EQ(mesh->colors().size(), 3u);
    EXPECT_TRUE(Near3(mesh->bounds().max(), {3, 4, 0}));

    // With two vertices left, index 2 of the old triangle would point past the end and three
    // colors would no longer match, so both lists are emptied rather than cut short.
    const std::array<Vector3, 2> fewer = {Vector3(0, 0, 0), Vector3(1, 1, 1)};
    mesh->SetVertices(fewer);
    EXPECT_TRUE(mesh->colors().empty());
    EXPECT_TRUE(mesh->GetSubMesh(0).indices.empty());
}

TEST(MeshTest, DynamicRewritesOfTheSameSizeReuseTheStorage) {
    auto mesh = Mesh::Create();
    mesh->MarkDynamic();
    std::vector<Vector3> positions(100, Vector3::one());
    // 99 indices make 33 whole triangles, and index 0 is valid for any mesh that has vertices.
    std::vector<std::uint32_t> indices(99, 0);
    mesh->SetVertices(positions);
    mesh->SetTriangles(indices);
    // Equal addresses after ten rewrites show that neither list was reallocated. The version must
    // still advance, once for each SetVertices and not for SetTriangles, so that a change in place
    // can be noticed.
    const Vector3* storage = mesh->vertices().data();
    const std::uint32_t* indexStorage = mesh->GetSubMesh(0).indices.data();
    auto version = mesh->vertexVersion();
    for (int frame = 0; frame < 10; ++frame) {
        positions[0].x = float(frame);
        mesh->SetVertices(positions);
        mesh->SetTriangles(indices);
    }
    EXPECT_EQ(mesh->vertices().data(), storage);
    EXPECT_EQ(mesh->GetSubMesh(0).indices.data(), indexStorage);
    EXPECT_EQ(mesh->vertexVersion(), version + 10);
    EXPECT_FLOAT_EQ(mesh->vertices()[0].x, 9.0f);
}

TEST(MeshTest, TheCubeHasOutwardFacesWoundClockwiseFromOutside) {
    auto cube = PrimitiveMeshes::Cube(2.0f);
    // Each of the 6 faces has 4 vertices of its own, which lets corners carry a different normal
    // per face: 24 vertices, and 6 x 2 triangles x 3 = 36 indices.
    EXPECT_EQ(cube->vertexCount(), 24);
    EXPECT_EQ(cube->GetSubMesh(0).indices.size(), 36u);
    EXPECT_TRUE(Near3(cube->bounds().extents, {1, 1, 1}));
    // Copied before the recalculation, which overwrites the normals held by the mesh.
    std::vector<Vector3> authored = cube->normals();
    cube->RecalculateNormals();  // from the winding: matches the authored normals only if it is right
    for (int i = 0; i < cube->vertexCount(); ++i)
        EXPECT_TRUE(Near3(cube->normals()[i], authored[i]));
}

TEST(RendererTest, WorldBoundsHoldTheMovedTurnedAndScaledMesh) {
    Engine engine(FixedStepSettings());
    SceneObject* object = SceneObject::Create("Box");
    auto* renderer = object->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->bounds().extents, Vector3::zero());  // nothing to draw yet
    renderer->setMesh(PrimitiveMeshes::Cube(1.0f));
    object->transform().setPosition({3, 0, 0});
    object->transform().setEulerAngles({0, 45, 0});
    object->transform().setLocalScale({2, 1, 1});
    Bounds world = renderer->bounds();
    EXPECT_TRUE(Near3(world.center, {3, 0, 0}));
    // The scaled box has half sizes 1 and 0.5 in x and z. Turned by 45°, each adds its length
    // times 0.7071 to both axes, so the reach is 1.5 x 0.7071, about 1.06. The turn is around y,
    // so the half height stays 0.5.
    float reach = (2.0f + 1.0f) * 0.5f * std::sqrt(0.5f);  // half of 2 and of 1, each turned 45°
    EXPECT_TRUE(Near3(world.extents, {reach, 0.5f, reach}, 1e-5f));
    EXPECT_EQ(Renderer::allRenderers(), std::vector<Renderer*>{renderer});
}

// Crowds are stamped from one object: a copy draws the same mesh and materials, from a block of its own.
TEST(RendererTest, CloneDrawsTheSameMeshWithAPropertyBlockOfItsOwn) {
    Engine engine(FixedStepSettings());
    SceneObject* object = SceneObject::Create("Unit");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->setMesh(PrimitiveMeshes::Cube(1.0f));
    renderer->setSortingOrder(3);
    renderer->setShadowCastingMode(ShadowCastingMode::kOff);
    renderer->setPropertyBlock(std::make_shared<MaterialPropertyBlock>());
    renderer->propertyBlock()->SetFloat("_Frame", 4.0f);
    auto* copy = SceneObject::Clone(*object)->GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mesh(), renderer->mesh());
    EXPECT_EQ(copy->sortingOrder(), 3);
    EXPECT_EQ(copy->shadowCastingMode(), ShadowCastingMode::kOff);
    ASSERT_TRUE(copy->propertyBlock());
    // Different blocks holding an equal value: the clone copied the contents and not the pointer,
    // so a later write to one unit leaves the other alone.
    EXPECT_NE(copy->propertyBlock(), renderer->propertyBlock());
    EXPECT_EQ(copy->propertyBlock()->sheet().Find(PropertyId("_Frame"))->asFloat(), 4.0f);

    // Materials of a renderer's own are copied again for the clone, never shared with it.
    renderer->setSharedMaterial(std::make_shared<Material>(Shader::FromSource(
        "#shader \"Test/Glow\"\n#pass \"P\"\n#vertex\nvoid main() {}\n#fragment\nvoid main() {}\n")));
    // Asking for material() gives the renderer its own instance, and the value is written there.
    // The clone must copy that instance, not the shared material, to read 2 back.
    renderer->material()->SetFloat("_Glow", 2.0f);
    auto* second = SceneObject::Clone(*object)->GetComponent<MeshRenderer>();
    ASSERT_EQ(second->drawnMaterials().size(), 1u);
    EXPECT_NE(second->drawnMaterials()[0], renderer->drawnMaterials()[0]);
    EXPECT_NE(second->drawnMaterials()[0], renderer->sharedMaterial());
    EXPECT_EQ(second->drawnMaterials()[0]->GetFloat("_Glow"), 2.0f);
}

TEST(RenderSettingsTest, AmbientLightGradesFromGroundThroughEquatorToSky) {
    Engine engine(FixedStepSettings());
    RenderSettings& settings = RenderSettings::current();
    settings.ambientSkyColor = Color(0, 0, 1);
    settings.ambientEquatorColor = Color(0, 1, 0);
    settings.ambientGroundColor = Color(1, 0, 0);
    EXPECT_EQ(settings.AmbientFor(1.0f), Color(0, 0, 1));
    EXPECT_EQ(settings.AmbientFor(0.0f), Color(0, 1, 0));
    // Values below -1 are held at the ground color instead of being extrapolated.
    EXPECT_EQ(settings.AmbientFor(-2.0f), Color(1, 0, 0));
    // Halfway between equator (0, 1, 0) and sky (0, 0, 1), each contributes half.
    EXPECT_EQ(settings.AmbientFor(0.5f), Color(0, 0.5f, 0.5f));
}

}  // namespace
}  // namespace engine::testing
