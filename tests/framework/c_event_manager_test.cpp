/*
 * Checks how CEventManager delivers events to receivers registered per event class. Registering
 * gives a receiver a numbered position and returns a handle; firing walks the positions in
 * ascending order, and unregistering frees a position for reuse. Most expectations are therefore
 * lists of receiver numbers in call order, collected by a Recorder. The tests also change the
 * manager from inside a running dispatch, let receivers throw, and dispose the manager, after
 * which it accepts no registrations and delivers nothing.
 */
#include "framework/c_event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/errors.h"

namespace orvane {
namespace {

struct Ping : IEvent {
    int value = 0;
};
// This class and the one derived from it show whether a registration for a base class also catches
// derived events.
struct BasePing : IEvent {};
struct DerivedPing : BasePing {};

// Records the order of calls: receiver n appends n.
struct Recorder {
    std::vector<int> calls;
    // The callable keeps a pointer to this Recorder, so the Recorder must stay in place for as
    // long as events can still reach the receiver.
    OnEventRecv<> Receiver(int n) {
        return [this, n](CObject*, IEvent&) { calls.push_back(n); };
    }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int n = first; n <= last; ++n) {
        values.push_back(n);
    }
    return values;
}

TEST(CEventManager, ReceiversRunInPositionOrderAndGrowthPositionsRunHighestFirst) {
    struct Case {
        int receivers;
        std::vector<int> order;
    };
    // The first ten positions are handed out lowest first. The eleventh registration grows the
    // array by five and hands out the new positions from the top: receiver 11 gets 14, receiver 12
    // gets 13, and so on to receiver 15 at 10. Calls follow positions, so those five run in
    // reverse order of registration.
    std::vector<int> fifteen = Range(1, 10);
    for (int n : {15, 14, 13, 12, 11}) {
        fifteen.push_back(n);
    }
    std::vector<int> sixteen = fifteen;
    sixteen.push_back(16);  // the second growth adds 19..15 and hands out 19 first
    for (const Case& c :
         {Case{3, {1, 2, 3}}, Case{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11}}, Case{15, fifteen}}) {
        // Positions depend on every earlier registration, so each case needs a fresh manager.
        CEventManager manager;
        Recorder recorder;
        for (int n = 1; n <= c.receivers; ++n) {
            manager.RegEventHandler(recorder.Receiver(n), ClassId::Of<Ping>());
        }
        Ping ping;
        manager.FireEvent(nullptr, ping);
        EXPECT_EQ(recorder.calls, c.order) << c.receivers;
    }
    CEventManager manager;
    Recorder recorder;
    std::vector<HandlerPtr> handles;
    for (int n = 1; n <= 16; ++n) {
        handles.push_back(manager.RegEventHandler(recorder.Receiver(n), ClassId::Of<Ping>()));
    }
    // Fifteen receivers fill positions 0 to 14. The sixteenth triggers growth by 15 to 19 and
    // takes the highest.
    EXPECT_EQ(handles[15]->Key(), 19);
    Ping ping;
    manager.FireEvent(nullptr, ping);
    EXPECT_EQ(recorder.calls, sixteen);
}

TEST(CEventManager, AFreedPositionIsReusedFirst) {
    CEventManager manager;
    Recorder recorder;
    std::vector<HandlerPtr> handles;
    for (int n = 1; n <= 5; ++n) {
        handles.push_back(manager.RegEventHandler(recorder.Receiver(n), ClassId::Of<Ping>()));
    }
    manager.UnregEventHandler(handles[2]);
    const HandlerPtr fresh = manager.RegEventHandler(recorder.Receiver(6), ClassId::Of<Ping>());
    // Receiver 3 held position 2. Receiver 6 inherits it, and with it the turn between receivers 2
    // and 4.
    EXPECT_EQ(fresh->Key(), 2);
    Ping ping;
    manager.FireEvent(nullptr, ping);
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2, 6, 4, 5}));
}

TEST(CEventManager, ChangesDuringDispatch) {
    struct Case {
        const char* what;
        // Sets up receivers 1.. on the manager; returns the expected calls of two dispatches.
        std::function<void(CEventManager&, Recorder&, std::vector<HandlerPtr>&)> setUp;
        // Both dispatches run on the same manager with no new setup between them, so the second
        // list shows what the changes made during the first leave behind.
        std::vector<int> first;
        std::vector<int> second;
    };
    const auto ping = ClassId::Of<Ping>();
    const std::vector<Case> cases = {
        {"unregistering a later receiver prevents its call",
         [&](CEventManager& m, Recorder& r, std::vector<HandlerPtr>& h) {
             // The receivers run after setUp has returned. Their references stay valid because the
             // manager, recorder and handle list belong to the loop that fires the events. The
             // handle list is also still incomplete here; h[2] is filled in below, before the
             // first dispatch.
             h.push_back(m.RegEventHandler(
                 [&](CObject*, IEvent&) {
                     r.calls.push_back(1);
                     m.UnregEventHandler(h[2]);
                 },
                 ping));
             h.push_back(m.RegEventHandler(r.Receiver(2), ping));
             h.push_back(m.RegEventHandler(r.Receiver(3), ping));
         },
         {1, 2},
         {1, 2}},
        {"a receiver registered at a higher position runs in the same dispatch",
         [&](CEventManager& m, Recorder& r, std::vector<HandlerPtr>& h) {
             h.push_back(m.RegEventHandler(
                 [&](CObject*, IEvent&) {
                     r.calls.push_back(1);
                     // The size check limits this to the first dispatch; otherwise each dispatch
                     // would add another receiver. Positions 0 and 1 are taken, so the new
                     // receiver gets 2, which the running walk has yet to reach.
                     if (h.size() == 2) h.push_back(m.RegEventHandler(r.Receiver(9), ping));
                 },
                 ping));
             h.push_back(m.RegEventHandler(r.Receiver(2), ping));
         },
         {1, 2, 9},
         {1, 2, 9}},
        {"a receiver registered at a lower position waits for the next dispatch",
         [&](CEventManager& m, Recorder& r, std::vector<HandlerPtr>& h) {
             h.push_back(m.RegEventHandler(r.Receiver(1), ping));
             h.push_back(m.RegEventHandler(
                 [&](CObject*, IEvent&) {
                     r.calls.push_back(2);
                     // This receiver runs at position 1 and the new one takes the freed position
                     // 0, which the walk has already passed. It is called first in the next
                     // dispatch. Unregistering does not shrink the handle list, so its size is
                     // still 2 here.
                     if (h.size() == 2) h.push_back(m.RegEventHandler(r.Receiver(9), ping));
                 },
                 ping));
             m.UnregEventHandler(h[0]);  // frees position 0, which the new receiver takes
         },
         {2},
         {9, 2}},
        {"a receiver that unregisters itself finishes its call",
         [&](CEventManager& m, Recorder& r, std::vector<HandlerPtr>& h) {
             h.push_back(m.RegEventHandler(
                 [&r, &m, &h, text = std::string(64, 'x')](CObject*, IEvent&) {
                     // The manager drops its registration while the callable is still executing,
                     // so the dispatch has to keep the callable alive until it returns. The
                     // captured string is too long for the usual small-string storage, so its
                     // contents sit in memory that the capture owns.
                     m.UnregEventHandler(h[0]);
                     r.calls.push_back(static_cast<int>(text.size()));  // captures still alive
                 },
                 ping));
             h.push_back(m.RegEventHandler(r.Receiver(2), ping));
         },
         {64, 2},
         {2}},
        {"growth during dispatch continues in the larger array",
         [&](CEventManager& m, Recorder& r, std::vector<HandlerPtr>& h) {
             // Nine receivers plus the one below fill the ten starting positions, so the
             // registration made during dispatch forces the array to grow. The new receiver lands
             // at 14, and the walk passes over the empty positions 10 to 13 to reach it.
             for (int n = 1; n <= 9; ++n)
                 h.push_back(m.RegEventHandler(r.Receiver(n), ping));
             h.push_back(m.RegEventHandler(
                 [&](CObject*, IEvent&) {
                     r.calls.push_back(10);
                     if (h.size() == 10) h.push_back(m.RegEventHandler(r.Receiver(11), ping));
                 },
                 ping));
         },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"disposing the manager stops the dispatch",
         [&](CEventManager& m, Recorder& r, std::vector<HandlerPtr>& h) {
             h.push_back(m.RegEventHandler(r.Receiver(1), ping));
             h.push_back(m.RegEventHandler(
                 [&m, &r, text = std::string(64, 'y')](CObject*, IEvent&) {
                     // Receiver 3 comes after this one and is not called, and the second dispatch
                     // finds a closed manager, hence its empty list.
                     m.Dispose();
                     r.calls.push_back(static_cast<int>(text.size()));
                 },
                 ping));
             h.push_back(m.RegEventHandler(r.Receiver(3), ping));
         },
         {1, 64},
         {}},
        {"a nested dispatch of the same class runs whole",
         [&](CEventManager& m, Recorder& r, std::vector<HandlerPtr>& h) {
             h.push_back(m.RegEventHandler(
                 [&](CObject*, IEvent& e) {
                     Ping& p = static_cast<Ping&>(e);
                     r.calls.push_back(10 + p.value);
                     // The value stops the recursion: the outer event carries 0 and fires an inner
                     // one carrying 1. The inner dispatch finishes first, calling receiver 2,
                     // before the outer one continues to receiver 2 itself, giving 10, 11, 2, 2.
                     if (p.value == 0) {
                         Ping inner;
                         inner.value = 1;
                         m.FireEvent(nullptr, inner);
                     }
                 },
                 ping));
             h.push_back(m.RegEventHandler(r.Receiver(2), ping));
         },
         {10, 11, 2, 2},
         {10, 11, 2, 2}},
    };
    for (const Case& c : cases) {
        CEventManager manager;
        Recorder recorder;
        std::vector<HandlerPtr> handles;
        c.setUp(manager, recorder, handles);
        Ping first;
        manager.FireEvent(nullptr, first);
        EXPECT_EQ(recorder.calls, c.first) << c.what;
        recorder.calls.clear();
        Ping second;
        manager.FireEvent(nullptr, second);
        EXPECT_EQ(recorder.calls, c.second) << c.what;
    }
}

TEST(CEventManager, DispatchIsByTheExactClass) {
    CEventManager manager;
    Recorder recorder;
    manager.RegEventHandler(recorder.Receiver(1), ClassId::Of<BasePing>());
    DerivedPing derived;
    manager.FireEvent(nullptr, derived);
    Ping unregistered;
    // Firing a class that has no registrations is not an error and does nothing.
    manager.FireEvent(nullptr, unregistered);
    EXPECT_TRUE(recorder.calls.empty());
    BasePing base;
    manager.FireEvent(nullptr, base);
    EXPECT_EQ(recorder.calls, (std::vector<int>{1}));
    // The cast picks the overload that takes a pointer. A null event is rejected, whereas a null
    // sender is accepted.
    EXPECT_THROW(manager.FireEvent(nullptr, static_cast<IEvent*>(nullptr)), engine::ArgumentNullError);
}

TEST(CEventManager, TypedReceiversAndHandleCopies) {
    CEventManager manager;
    int total = 0;
    const HandlerPtr typed = manager.RegEventHandler<Ping>([&](CObject*, Ping& p) { total += p.value; });
    EXPECT_EQ(typed->EventType(), ClassId::Of<Ping>());
    Ping ping;
    ping.value = 5;
    manager.FireEvent(nullptr, ping);
    typed->Dispose();  // the caller's copy only: the manager's copy still runs
    manager.FireEvent(nullptr, ping);
    EXPECT_EQ(total, 10);
    BasePing other;
    const HandlerPtr second = manager.RegEventHandler<Ping>([&](CObject*, Ping&) {});
    // Calling a handle directly bypasses the lookup by class, so the typed wrapper has to check
    // the event's class itself.
    EXPECT_THROW(second->Call(nullptr, other), engine::InvalidCastError);
    // A disposed handle still identifies its registration, so the manager's copy can be removed
    // with it. The total stays at 10.
    manager.UnregEventHandler<Ping>(typed);
    manager.FireEvent(nullptr, ping);
    EXPECT_EQ(total, 10);
}

TEST(CEventManager, AReceiverCombinesCallablesAndTheRegistrationKeepsItsOwnCopy) {
    CEventManager manager;
    Recorder recorder;
    OnEventRecv<> receiver = recorder.Receiver(1);
    receiver.Add(recorder.Receiver(2));
    const engine::CallbackToken third = receiver.Add(recorder.Receiver(3));
    EXPECT_EQ(receiver.Add(nullptr), 0u);  // an empty callable adds nothing
    EXPECT_EQ(receiver.size(), 3u);
    // The registration copies the receiver as it is now, with callables 1, 2 and 3. The later
    // Remove and Add show up only when the caller's own receiver is invoked, which gives 1, 2, 4.
    const HandlerPtr handle = manager.RegEventHandler(receiver, ClassId::Of<Ping>());
    receiver.Remove(third);  // changes the caller's receiver, not the registered copy
    receiver.Add(recorder.Receiver(4));
    Ping ping;
    manager.FireEvent(nullptr, ping);
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2, 3}));
    recorder.calls.clear();
    receiver(nullptr, ping);
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2, 4}));

    // Typed: each callable sees the event as its class; one that fails stops the ones after it.
    int total = 0;
    OnEventRecv<Ping> typed = [&](CObject*, Ping& p) { total += p.value; };
    typed.Add([&](CObject*, Ping& p) {
        if (p.value < 0) throw engine::InvalidOperationError("negative");
    });
    typed.Add([&](CObject*, Ping& p) { total += 10 * p.value; });
    manager.RegEventHandler<Ping>(std::move(typed));
    ping.value = 2;
    recorder.calls.clear();
    manager.FireEvent(nullptr, ping);
    // The first callable adds 2 and the third adds 20.
    EXPECT_EQ(total, 22);
    ping.value = -1;
    EXPECT_THROW(manager.FireEvent(nullptr, ping), engine::InvalidOperationError);
    // With -1 the first callable has already taken the total from 22 to 21 when the second throws,
    // so the third never subtracts its 10.
    EXPECT_EQ(total, 21);
}

TEST(CEventManager, DuplicateAndNullReceivers) {
    CEventManager manager;
    Recorder recorder;
    const OnEventRecv<> receiver = recorder.Receiver(7);
    const HandlerPtr a = manager.RegEventHandler(receiver, ClassId::Of<Ping>());
    const HandlerPtr b = manager.RegEventHandler(receiver, ClassId::Of<Ping>());
    // An empty receiver still gets a handle and a position; it just adds no calls when the event
    // fires.
    const HandlerPtr none = manager.RegEventHandler(OnEventRecv<>(), ClassId::Of<Ping>());
    EXPECT_NE(a->Key(), b->Key());
    ASSERT_NE(none, nullptr);
    Ping ping;
    manager.FireEvent(nullptr, ping);
    EXPECT_EQ(recorder.calls, (std::vector<int>{7, 7}));
    manager.UnregEventHandler(nullptr);
    manager.UnregEventHandler(ClassId::Of<BasePing>(), a);  // no group for that class: nothing
    manager.FireEvent(nullptr, ping);
    // Both copies are still registered, so the second dispatch adds two more calls to the first
    // two.
    EXPECT_EQ(recorder.calls.size(), 4u);
}

TEST(CEventManager, AReceiverErrorStopsThatEventOnly) {
    CEventManager manager;
    Recorder recorder;
    bool fail = true;
    manager.RegEventHandler(
        [&](CObject*, IEvent&) {
            if (fail) throw engine::InvalidOperationError("receiver failed");
        },
        ClassId::Of<Ping>());
    manager.RegEventHandler(recorder.Receiver(2), ClassId::Of<Ping>());
    Ping ping;
    // The exception leaves FireEvent unchanged, and the receiver at the next position is not
    // reached.
    EXPECT_THROW(manager.FireEvent(nullptr, ping), engine::InvalidOperationError);
    EXPECT_TRUE(recorder.calls.empty());
    fail = false;
    // The aborted dispatch must leave nothing behind that blocks or skips receivers in the next
    // one.
    manager.FireEvent(nullptr, ping);
    EXPECT_EQ(recorder.calls, (std::vector<int>{2}));
}

// Counts runs of the disposal hook, which must happen once even when Dispose is called twice.
class CountingManager : public CEventManager {
  public:
    int onDispose = 0;

  protected:
    void OnDispose() override {
        ++onDispose;
        Ping ping;
        FireEvent(nullptr, ping);  // closed already: delivers nothing
    }
};

TEST(CEventManager, DisposedManagerIsClosed) {
    CountingManager manager;
    Recorder recorder;
    const HandlerPtr handle = manager.RegEventHandler(recorder.Receiver(1), ClassId::Of<Ping>());
    manager.Dispose();
    manager.Dispose();
    EXPECT_EQ(manager.onDispose, 1);
    EXPECT_TRUE(manager.IsDisposed());
    // A closed manager answers a registration with a null handle instead of an exception, in both
    // the untyped and the typed form. Callers have to allow for that.
    EXPECT_EQ(manager.RegEventHandler(recorder.Receiver(2), ClassId::Of<Ping>()), nullptr);
    EXPECT_EQ(manager.RegEventHandler<Ping>([](CObject*, Ping&) {}), nullptr);
    Ping ping;
    manager.FireEvent(nullptr, ping);
    // Unregistering an old handle after disposal has no effect and raises no error.
    manager.UnregEventHandler(handle);
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace orvane
