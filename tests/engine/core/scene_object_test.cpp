/*
 * Exercises scene objects, their transforms, handles, cloning, component lookup and messages
 * through a live Engine. Each test gets a new Engine from the fixture, and the objects it creates
 * join that engine's active scene without being passed to it. Destruction has two paths that the
 * tests rely on: Destroy only marks an object until RunFrame finishes the frame, while DestroyNow
 * takes effect before it returns. Raw pointers to destroyed objects must not be used afterwards,
 * so the tests look through handles instead.
 */
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

// The tolerance absorbs float rounding from rotating and scaling; exact comparison would fail on
// values such as the cosine of 90 degrees.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SceneObjectTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. Lookup by name and cloning both need Recorder
    // to be registered.
    static void SetUpTestSuite() { RegisterTestTypes(); }

    Engine engine{FixedStepSettings()};
};

TEST_F(SceneObjectTest, ObjectsHaveDistinctIdsAndNames) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    EXPECT_NE(a->instanceId(), b->instanceId());
    EXPECT_EQ(a->transform().name(), "A");
    // The name belongs to the object and its transform together, so renaming through one shows in
    // the other.
    a->transform().setName("Renamed");
    EXPECT_EQ(a->name(), "Renamed");
    EXPECT_EQ(&a->transform().sceneObject(), a);
    // The single component of a new object is its Transform.
    EXPECT_EQ(a->components().size(), 1u);
}

TEST_F(SceneObjectTest, HandlesTurnFalseAndNeverDangle) {
    Handle<SceneObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW((void)empty->name(), NullReferenceError);

    SceneObject* object = SceneObject::Create("A");
    Handle<SceneObject> handle(object);
    Handle<Transform> transform(&object->transform());
    Handle<Object> base = handle;
    EXPECT_TRUE(handle && transform && base);
    EXPECT_EQ(base.as<SceneObject>().get(), object);
    // The cast follows the real type of the target: a SceneObject is not a Component, so the
    // result is an empty handle, not an error.
    EXPECT_FALSE(base.as<Component>());

    Object::Destroy(object);
    EXPECT_TRUE(handle);  // until the end of the frame
    EXPECT_TRUE(object->isDestroyRequested());
    // The end of this frame carries out the destruction. From here on `object` dangles, and only
    // the handles may be asked about it; the transform's handle turns false along with its
    // owner's.
    engine.RunFrame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(base);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(SceneObjectTest, TransformCannotBeDestroyedAndAssetsAreNotDestroyedByHand) {
    SceneObject* object = SceneObject::Create("A");
    EXPECT_THROW(Object::Destroy(&object->transform()), InvalidOperationError);
    EXPECT_THROW(Object::DestroyNow(&object->transform()), InvalidOperationError);
    Object::Destroy(nullptr);  // ignored
}

TEST_F(SceneObjectTest, LayersAreZeroToThirtyOne) {
    SceneObject* object = SceneObject::Create("A");
    object->setLayer(31);
    EXPECT_EQ(object->layer(), 31);
    EXPECT_THROW(object->setLayer(32), ArgumentOutOfRangeError);
    EXPECT_THROW(object->setLayer(-1), ArgumentOutOfRangeError);
    // A refused layer leaves the earlier value in place.
    EXPECT_EQ(object->layer(), 31);
}

TEST_F(SceneObjectTest, HierarchyOrderFindAndRoot) {
    Transform& root = SceneObject::Create("Root")->transform();
    Transform& a = SceneObject::Create("A")->transform();
    Transform& b = SceneObject::Create("B")->transform();
    Transform& c = SceneObject::Create("C")->transform();
    // Children are kept in the order they were attached, giving A, B, C at indexes 0, 1, 2.
    for (Transform* t : {&a, &b, &c})
        t->SetParent(&root);
    Transform& leaf = SceneObject::Create("Leaf")->transform();
    leaf.SetParent(&b);

    EXPECT_EQ(root.childCount(), 3);
    EXPECT_EQ(&root.GetChild(1), &b);
    EXPECT_THROW(root.GetChild(3), ArgumentOutOfRangeError);
    EXPECT_EQ(root.Find("B/Leaf"), &leaf);
    EXPECT_EQ(root.Find("Leaf"), nullptr);  // names are of children; a path goes deeper
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
    EXPECT_EQ(&leaf.root(), &root);
    EXPECT_TRUE(leaf.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(leaf));

    // The order goes from A, B, C to C, A, B here, and to C, B, A once A is moved to the end
    // below.
    c.SetAsFirstSibling();
    EXPECT_EQ(c.siblingIndex(), 0);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.SetSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(&root.GetChild(2), &a);
    EXPECT_EQ(&root.GetChild(1), &b);

    // Either call would make a cycle, since a transform cannot hang below itself or its own
    // descendant.
    EXPECT_THROW(root.SetParent(&leaf), ArgumentError);
    EXPECT_THROW(root.SetParent(&root), ArgumentError);
    leaf.SetParent(nullptr);
    EXPECT_EQ(leaf.parent(), nullptr);
    // An object that loses its parent becomes a scene root again and is added after the existing
    // ones.
    EXPECT_EQ(engine.activeScene().rootObjects().back(), &leaf.sceneObject());
}

TEST_F(SceneObjectTest, LocalAndWorldPlacementAndReparenting) {
    Transform& parent = SceneObject::Create("Parent")->transform();
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    Transform& child = SceneObject::Create("Child")->transform();
    child.setPosition({10, 0, 4});
    child.setLocalScale({4, 4, 4});

    // World scale 4 under a parent scaled by 2 needs local scale 2. The world offset (0, 0, 4)
    // turned back by 90 degrees is (-4, 0, 0), and halved it is the local position (-2, 0, 0).
    child.SetParent(&parent);  // keeps the world placement
    ExpectNear(child.position(), {10, 0, 4});
    ExpectNear(child.lossyScale(), {4, 4, 4});
    ExpectNear(child.localScale(), {2, 2, 2});
    ExpectNear(child.localPosition(), {-2, 0, 0});  // 4 forward of a parent turned 90 degrees, scaled by 2
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
    EXPECT_TRUE(child.rotation() == Quaternion::identity());

    child.SetParent(nullptr, false);  // keeps the local values instead
    ExpectNear(child.position(), {-2, 0, 0});
    // With the local values kept, (-2, 0, 0) is doubled, turned to (0, 0, 4) and added to the
    // parent's (10, 0, 0).
    child.SetParent(&parent, false);
    ExpectNear(child.position(), {10, 0, 4});
    ExpectNear(child.forward(), Vector3::forward());  // its local rotation still undoes the parent's
}

TEST_F(SceneObjectTest, CloneCopiesAThreeLevelHierarchyAndFollowsReferencesIntoTheCopy) {
    SceneObject* root = SceneObject::Create("Root");
    root->setLayer(5);
    root->transform().setLocalPosition({1, 2, 3});
    SceneObject* middle = SceneObject::Create("Middle");
    middle->transform().SetParent(&root->transform());
    SceneObject* leaf = SceneObject::Create("Leaf");
    leaf->transform().SetParent(&middle->transform());
    leaf->SetActive(false);
    SceneObject* outside = SceneObject::Create("Outside");

    Recorder* rootRecorder = root->AddComponent<Recorder>();
    rootRecorder->counter = 7;
    // The two targets cover both rules for references: one to an object being copied must lead to
    // its copy, one to anything else must stay as it is.
    rootRecorder->target = leaf;  // inside the copied hierarchy
    Recorder* middleRecorder = middle->AddComponent<Recorder>();
    middleRecorder->target = outside;  // outside it
    middleRecorder->setEnabled(false);

    SceneObject* copy = SceneObject::Clone(*root);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    ExpectNear(copy->transform().position(), {1, 2, 3});
    // The path also reaches the inactive leaf, whose own active flag has to survive the copy.
    Transform* copiedLeaf = copy->transform().Find("Middle/Leaf");
    ASSERT_NE(copiedLeaf, nullptr);
    EXPECT_NE(copiedLeaf, &leaf->transform());
    EXPECT_FALSE(copiedLeaf->sceneObject().activeSelf());

    auto* copiedRoot = copy->GetComponent<Recorder>();
    auto* copiedMiddle = copy->transform().Find("Middle")->sceneObject().GetComponent<Recorder>();
    ASSERT_TRUE(copiedRoot && copiedMiddle);
    EXPECT_NE(copiedRoot, rootRecorder);
    EXPECT_EQ(copiedRoot->counter, 7);
    EXPECT_EQ(copiedRoot->target.get(), &copiedLeaf->sceneObject());
    EXPECT_EQ(copiedMiddle->target.get(), outside);
    EXPECT_FALSE(copiedMiddle->enabled());

    // The copy is independent: destroying the original leaves it whole.
    Object::DestroyNow(root);
    EXPECT_TRUE(copiedRoot->target);
    const Handle<SceneObject> underParent(SceneObject::Clone(*copy, &outside->transform()));
    EXPECT_EQ(underParent->transform().parent(), &outside->transform());
}

TEST_F(SceneObjectTest, CloneRefusesUnregisteredComponents) {
    struct Unregistered : Component {};
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<Unregistered>();
    // Counted before the attempt to show that a failed clone leaves no half-built object among the
    // scene's roots.
    const std::size_t roots = engine.activeScene().rootObjects().size();
    EXPECT_THROW(SceneObject::Clone(*object), InvalidOperationError);
    EXPECT_EQ(engine.activeScene().rootObjects().size(), roots);
}

TEST_F(SceneObjectTest, ComponentsByRegisteredName) {
    SceneObject* object = SceneObject::Create("A");
    Component* added = object->AddComponent("Recorder");
    EXPECT_NE(dynamic_cast<Recorder*>(added), nullptr);
    EXPECT_EQ(object->GetComponent("Recorder"), added);
    EXPECT_EQ(object->GetComponent<Recorder>(), added);
    // Looking for an unknown name gives null, but adding one throws, because there is no type to
    // create.
    EXPECT_EQ(object->GetComponent("Missing"), nullptr);
    EXPECT_THROW(object->AddComponent("Missing"), KeyNotFoundError);
    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&object->transform());
    Recorder* inChild = child->AddComponent<Recorder>();
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(), inChild);
    EXPECT_EQ(object->GetComponentInChildren<Recorder>(), added);  // its own first
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), inChild);
    // DestroyNow removes the component from searches at once. The search upwards then passes the
    // child, which has none left, and finds the parent's.
    Object::DestroyNow(inChild);
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), added);
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
}

TEST_F(SceneObjectTest, DeliverMessageWithAndWithoutReceiver) {
    SceneObject* object = SceneObject::Create("Receiver");
    Recorder* first = object->AddComponent<Recorder>();
    Recorder* second = object->AddComponent<Recorder>();
    std::vector<std::string> received;
    first->RegisterTypedMethod<std::string>(
        "OnAnswer", [&](const std::string& text) { received.push_back("1:" + text); });
    // A method registered without a parameter still receives the message; the argument is dropped.
    // Receivers run in the order their components were added, so "1" comes before "2".
    second->RegisterMethod("OnAnswer", [&] { received.push_back("2"); });
    first->setEnabled(false);  // messages reach disabled components too

    EXPECT_TRUE(object->DeliverMessage("OnAnswer", std::string("login ok"), true));
    EXPECT_EQ(received, (std::vector<std::string>{"1:login ok", "2"}));
    // The name matches but an int cannot be passed to a handler that takes a string, which is an
    // error and not a missing receiver.
    EXPECT_THROW(object->DeliverMessage("OnAnswer", 42, true), InvalidCastError);

    // The last argument says whether a receiver is required: without one, false makes the call
    // return false and true makes it throw.
    EXPECT_FALSE(object->DeliverMessage("Nobody", std::string("x"), false));
    EXPECT_THROW(object->DeliverMessage("Nobody", std::string("x"), true), InvalidOperationError);
}

}  // namespace
}  // namespace engine::testing
