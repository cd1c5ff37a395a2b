/*
 * Checks how CObjectManager creates, finds and destroys objects, and how those objects take part
 * in its events. Objects are filed in groups by class, each group holding uniquely named objects
 * and at most one singleton, while numbers come from one counter for the whole manager. Objects
 * forward creation, lookup and events to their manager, and disposing one removes it from its
 * group and drops its receivers. Disposing or destroying the manager disposes what it holds;
 * callers may keep the shared pointers, but the objects then lose their link to the manager.
 */
#include "framework/c_object_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"

namespace orvane {
namespace {

struct Hit : IEvent {};

// Life-cycle calls seen by one object. They live in the object itself: a table keyed by address would hand
// a new object the counts of a freed one at the same address.
struct Counts {
    int awake = 0;
    int initialize = 0;
    int disposed = 0;
    bool argsBeforeAwake = false;
};

// Makes the protected parts of an object callable from the tests and counts its life-cycle calls.
class Unit : public CObject {
  public:
    using CObject::Dispose;

    void Awake() override {
        ++counts.awake;
        // Overwritten at each Awake, so it describes the latest call. Arguments must already be
        // stored by then.
        counts.argsBeforeAwake = !Args.empty();
    }
    void Initialize() override { ++counts.initialize; }

    // Registration goes through the protected object interface.
    HandlerPtr Listen(OnEventRecv<> recv) { return RegEventHandler(std::move(recv), ClassId::Of<Hit>()); }
    HandlerPtr ListenTyped(OnEventRecv<Hit> recv) { return RegEventHandler<Hit>(std::move(recv)); }
    void StopListening(const HandlerPtr& handler) { UnRegEventHandler(handler); }

    Counts counts;

  protected:
    // Does not call the base version. The disposed flag and the removal from the manager still
    // work in these tests, so they do not depend on this hook.
    void Dispose(bool) override { ++counts.disposed; }
};

// These subclasses add nothing; a separate class is enough to get a separate group and singleton.
class Scout : public Unit {};
class Guard : public Unit {};
class Registered : public Unit {};
class NotAnObject {};

TEST(CObjectManager, NumbersComeFromOneCounterAndFailedCreationsUseThemUp) {
    CObjectManager manager;
    const auto first = manager.CreateObjectT<Unit>("a");
    EXPECT_EQ(first->obj_id, 0);
    EXPECT_EQ(manager.CreateObjectT<Unit>("a"), nullptr);  // duplicate name: number 1 used up
    const auto single = manager.CreateSingleT<Scout>();
    EXPECT_EQ(single->obj_id, 2);
    // The refusal works in one direction only: a singleton blocks later named objects of its
    // class, but a singleton can still be created when named ones exist.
    EXPECT_EQ(manager.CreateObjectT<Scout>("s"), nullptr);  // Scout has a singleton: no number used
    EXPECT_THROW(manager.CreateObjectT<Unit>(std::nullopt), engine::ArgumentNullError);  // number 3 used up
    EXPECT_EQ(manager.CreateObjectT<Unit>("b")->obj_id, 4);
    EXPECT_EQ(first->obj_name, "a");
    EXPECT_EQ(single->obj_name, std::nullopt);
    EXPECT_EQ(first->obj_mgr(), &manager);
}

TEST(CObjectManager, SingletonsAreMadeOnceAndWokenOnEveryRequest) {
    CObjectManager manager;
    const auto single = manager.CreateSingleT<Unit>({std::any(1)});
    const auto again = manager.CreateSingleT<Unit>({std::any(2)});
    // The second request finds the existing object, so its arguments are dropped and Args keeps
    // the 1 from the first. Initialize ran only at creation, while Awake ran both times.
    EXPECT_EQ(single, again);
    EXPECT_EQ(single->counts.awake, 2);
    EXPECT_EQ(single->counts.initialize, 1);
    EXPECT_TRUE(single->counts.argsBeforeAwake);
    EXPECT_EQ(std::any_cast<int>(single->Args.at(0)), 1);
    EXPECT_EQ(manager.GetSingleT<Unit>(), single);
    EXPECT_EQ(manager.GetSingleT<Scout>(), nullptr);
}

TEST(CObjectManager, SingletonsFromARunTimeClassComeFromTheTypeRegistry) {
    // The registry is shared by the whole process, so the names registered here carry a prefix
    // that sets them apart.
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<Registered, CObject>("FrameworkTestRegistered");
    // Registered without CObject as a base, so an instance cannot be used as an object and the
    // creation below returns null.
    registry.Register<NotAnObject>("FrameworkTestNotAnObject");
    CObjectManager manager;
    const auto made = manager.CreateSingleT(ClassId::Of<Registered>(), {std::any(std::string("arg"))});
    ASSERT_NE(std::dynamic_pointer_cast<Registered>(made), nullptr);
    EXPECT_EQ(made->obj_id, 0);
    EXPECT_EQ(manager.CreateGroupSingleT(ClassId::Of<Registered>()), made);
    EXPECT_EQ(manager.GetSingleT<Registered>(), made);
    EXPECT_EQ(manager.CreateSingleT(ClassId::Of<NotAnObject>()), nullptr);  // no number used
    EXPECT_THROW(manager.CreateSingleT(ClassId::Of<Hit>()), engine::KeyNotFoundError);
    try {
        manager.CreateSingleT(ClassId());
        ADD_FAILURE();
    } catch (const engine::ArgumentNullError& error) {
        EXPECT_EQ(error.paramName(), "key");
    }
    // Only the Registered singleton took a number, 0. The repeated request and the three failed
    // ones used none.
    EXPECT_EQ(manager.CreateObjectT<Unit>("x")->obj_id, 1);
}

TEST(CObjectManager, DisposingAnObjectFreesItsNameAndItsClassSingleton) {
    CObjectManager manager;
    const auto named = manager.CreateObjectT<Unit>("n");
    const auto single = manager.CreateSingleT<Unit>();
    named->Dispose();
    EXPECT_EQ(manager.FindObjectT<Unit>("n"), nullptr);
    EXPECT_EQ(manager.GetSingleT<Unit>(), nullptr);  // the singleton of the same class went too
    // The singleton can no longer be looked up, but it is not disposed; whoever holds the pointer
    // still has a live object.
    EXPECT_FALSE(single->disposed());
    EXPECT_NE(manager.CreateObjectT<Unit>("n"), nullptr);
    EXPECT_TRUE(named->disposed());
    EXPECT_EQ(named->obj_mgr(), &manager);  // kept after disposal
    EXPECT_EQ(named->obj_name, "n");
    named->Dispose();
    // The second Dispose is ignored, so the hook has run once.
    EXPECT_EQ(named->counts.disposed, 1);
}

TEST(CObjectManager, AnInstanceOfADerivedClassLeavesTheGroupItJoined) {
    CObjectManager manager;
    const auto scout = std::make_shared<Scout>();
    // The template argument decides the group, not the class of the instance. Disposal therefore
    // has to remove the Scout from Unit's group, and the name becoming free again shows that it
    // does.
    const auto joined = manager.CreateObjectT<Unit>(scout, "scout");
    EXPECT_EQ(joined, scout);
    EXPECT_EQ(manager.FindObjectT<Unit>("scout"), scout);
    EXPECT_EQ(manager.FindObjectT<Scout>("scout"), nullptr);  // the group is Unit's
    scout->Dispose();
    EXPECT_EQ(manager.FindObjectT<Unit>("scout"), nullptr);
    EXPECT_NE(manager.CreateObjectT<Unit>("scout"), nullptr);
}

TEST(CObjectManager, FindAndDestroyThroughObjects) {
    CObjectManager manager;
    const auto a = manager.CreateObjectT<Unit>("a");
    const auto b = a->CreateObjectT<Unit>("b");
    EXPECT_EQ(a->FindObjectT<Unit>("b"), b);
    EXPECT_EQ(a->FindObjectT<Unit>(ClassId::Of<Scout>(), "b"), b);  // the class argument is ignored
    EXPECT_EQ(manager.FindObjectT(ClassId::Of<Unit>(), "a"), a);
    // Destroying a name that does not exist is silently ignored.
    a->DestroyObjectT<Unit>("missing");
    a->DestroyObjectT<Unit>("b");
    EXPECT_TRUE(b->disposed());
    const auto single = a->CreateSingleT<Scout>();
    a->DestroySingleT<Scout>();
    EXPECT_TRUE(single->disposed());

    // An object made directly has no manager, so creation and lookup through it return null.
    Unit loose;
    EXPECT_EQ(loose.obj_mgr(), nullptr);
    EXPECT_EQ(loose.CreateObjectT<Unit>("x"), nullptr);
    EXPECT_EQ(loose.GetSingleT<Unit>(), nullptr);
    EXPECT_TRUE(CObject::ToBool(&loose));
    loose.Dispose();
    // ToBool is false for a disposed object as well as for a null pointer.
    EXPECT_FALSE(CObject::ToBool(&loose));
    EXPECT_FALSE(CObject::ToBool(nullptr));
}

TEST(CObjectManager, AnObjectHoldsOneReceiverPerEventClass) {
    CObjectManager manager;
    const auto unit = manager.CreateObjectT<Unit>("u");
    std::vector<int> calls;
    const HandlerPtr first = unit->Listen([&](CObject* sender, IEvent&) {
        EXPECT_EQ(sender, unit.get());
        calls.push_back(1);
    });
    const HandlerPtr second = unit->Listen([&](CObject*, IEvent&) { calls.push_back(2); });
    // A second registration for the same event class returns the existing handle and discards the
    // new callable, typed or not. That is why one event records only 1.
    EXPECT_EQ(first, second);
    EXPECT_EQ(unit->ListenTyped([&](CObject*, Hit&) { calls.push_back(3); }), first);
    EXPECT_EQ(unit->Listen(OnEventRecv<>()), nullptr);
    Hit hit;
    unit->FireEvent(hit);
    // A null event passed through an object is ignored.
    unit->FireEvent(nullptr);
    EXPECT_EQ(calls, (std::vector<int>{1}));

    unit->StopListening(first);
    unit->FireEvent(hit);
    EXPECT_EQ(calls.size(), 1u);
    // Stopping freed the place for this event class, so a new callable is accepted.
    const HandlerPtr third = unit->ListenTyped([&](CObject*, Hit&) { calls.push_back(3); });
    unit->FireEvent(hit);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    unit->Dispose();  // unregisters its receivers
    manager.FireEvent(nullptr, hit);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(unit->Listen([](CObject*, IEvent&) {}), nullptr);
}

// Both calls fail on the missing manager, and StopListening does so before it looks at its null
// handle. The message text arrives as the parameter name of the error.
TEST(CObjectManager, ObjectsWithoutAManagerCannotRegister) {
    Unit loose;
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { loose.Listen([](CObject*, IEvent&) {}); },
             [&] { loose.StopListening(nullptr); },
         }) {
        try {
            call();
            ADD_FAILURE();
        } catch (const engine::ArgumentNullError& error) {
            EXPECT_EQ(error.paramName(), "[CObjectManager] RegEventHandler obj_mgr is null");
        }
    }
    Hit hit;
    loose.FireEvent(hit);  // no manager: nothing
}

TEST(CObjectManager, DisposalDisposesEveryObjectOnceAndClosesTheManager) {
    // Holding shared pointers keeps the objects readable after the manager has let go of them.
    std::vector<std::shared_ptr<Unit>> all;
    auto manager = std::make_unique<CObjectManager>();
    all.push_back(manager->CreateSingleT<Guard>());
    all.push_back(manager->CreateSingleT<Scout>());
    // The same three names are used in two classes, which works because names need to be unique
    // only within a class.
    for (const char* name : {"a", "b", "c"}) {
        all.push_back(manager->CreateObjectT<Unit>(name));
        all.push_back(manager->CreateObjectT<Registered>(name));
    }
    int received = 0;
    all[2]->Listen([&](CObject*, IEvent&) { ++received; });
    manager->Dispose();
    for (const auto& unit : all) {
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->disposed());
        EXPECT_EQ(unit->counts.disposed, 1);
    }
    EXPECT_EQ(manager->CreateObjectT<Unit>("d"), nullptr);
    EXPECT_EQ(manager->CreateSingleT<Unit>(), nullptr);
    EXPECT_EQ(manager->FindObjectT<Unit>("a"), nullptr);
    Hit hit;
    manager->FireEvent(nullptr, hit);
    // Disposing the objects removed their receivers and the manager is closed, so the event
    // reaches nobody.
    EXPECT_EQ(received, 0);

    manager.reset();  // objects kept by the caller no longer reach the manager
    EXPECT_EQ(all[0]->obj_mgr(), nullptr);
    all[0]->FireEvent(hit);
}

TEST(CObjectManager, DestroyingTheManagerDisposesItsObjects) {
    std::shared_ptr<Unit> kept;
    {
        CObjectManager manager;
        kept = manager.CreateObjectT<Unit>("k");
    }
    // Leaving the scope disposes the object without an explicit Dispose on the manager. The object
    // itself survives through this pointer, with its link to the manager cleared.
    EXPECT_TRUE(kept->disposed());
    EXPECT_EQ(kept->obj_mgr(), nullptr);
}

}  // namespace
}  // namespace orvane
