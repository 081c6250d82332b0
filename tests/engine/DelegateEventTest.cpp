/*
 * Checks how events order, compare, remove and drop their handlers, using handlers that write a
 * short text to one global list. The fixture clears that list before each of its tests, and the
 * expected texts then show which handlers ran and in what order. The later tests tie handlers to
 * components, whose enabling, disabling and destruction decide whether a raise still reaches them.
 * The last one passes an argument by reference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/Event.h"

using ::testing::ElementsAre;

namespace {

// Shared by the free functions, Listener and the lambdas. Tests outside the EventTest fixture do
// not clear it, so they must not rely on what it holds.
std::vector<std::string> calls;

void FreeA(int v) { calls.push_back("A" + std::to_string(v)); }
void FreeB(int v) { calls.push_back("B" + std::to_string(v)); }

struct Listener {
    std::string name;
    // The name comes first in the text, so two listeners bound to the same function can be told
    // apart.
    void Handle(int v) { calls.push_back(name + std::to_string(v)); }
    void Other(int v) { calls.push_back(name + "-other" + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    engine::Event<int> event;
};

TEST_F(EventTest, HandlersRunInTheOrderAddedAndADuplicateRunsTwice) {
    event += FreeA;
    event += FreeB;
    event += FreeA;
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("A1", "B1", "A1"));
}

TEST_F(EventTest, RemovingTakesAwayTheLastEqualHandlerOnly) {
    event += FreeA;
    event += FreeB;
    event += FreeA;
    // The list A, B, A loses its last A and becomes A, B. Removing the first one instead would
    // give B2 before A2.
    event -= FreeA;
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("A2", "B2"));
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventTest, RemovingAnAbsentHandlerDoesNothing) {
    event += FreeA;
    event -= FreeB;
    Listener l{"L"};
    // No Listener was ever added, so this binding matches nothing and FreeA stays.
    event -= engine::Bind(&l, &Listener::Handle);
    event.Raise(3);
    EXPECT_THAT(calls, ElementsAre("A3"));

    engine::Event<int> empty;
    empty -= FreeA;
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(EventTest, ChangesMadeWhileRaisingApplyFromTheNextRaise) {
    // Changes the event from inside one of its own handlers. The first raise still runs adder and
    // FreeA, and leaves adder and FreeB in the list for the next one.
    engine::Event<int>::Handler adder = [&](int v) {
        calls.push_back("adder" + std::to_string(v));
        event += FreeB;
        event -= FreeA;  // FreeA is later in this raise's snapshot and still runs
    };
    event += adder;
    event += FreeA;
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("adder1", "A1"));
    calls.clear();
    // Taken out before the second raise, or it would run again and add another FreeB. Only FreeB
    // is left, hence the single B2.
    event -= adder;
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("B2"));
}

TEST_F(EventTest, MemberBindingsCompareByObjectAndFunction) {
    Listener a{"a"}, b{"b"};
    using engine::Bind;
    EXPECT_EQ(Bind(&a, &Listener::Handle), Bind(&a, &Listener::Handle));
    EXPECT_NE(Bind(&a, &Listener::Handle), Bind(&b, &Listener::Handle));
    EXPECT_NE(Bind(&a, &Listener::Handle), Bind(&a, &Listener::Other));

    event += Bind(&a, &Listener::Handle);
    event += Bind(&b, &Listener::Handle);
    event += Bind(&a, &Listener::Other);
    // Has to match both object and function: b's Handle and a's Other share one half each with it
    // and stay.
    event -= Bind(&a, &Listener::Handle);
    event.Raise(4);
    EXPECT_THAT(calls, ElementsAre("b4", "a-other4"));
}

TEST_F(EventTest, ACallableEqualsOnlyItsOwnCopies) {
    engine::Event<int>::Handler one = [](int v) { calls.push_back("one" + std::to_string(v)); };
    // Has the same body as the first lambda, but equality follows the copied callable and not its
    // text, so removing this one leaves the event unchanged.
    engine::Event<int>::Handler same = [](int v) { calls.push_back("one" + std::to_string(v)); };
    engine::Event<int>::Handler copy = one;
    EXPECT_EQ(one, copy);
    EXPECT_NE(one, same);
    event += one;
    event -= same;
    event.Raise(5);
    EXPECT_THAT(calls, ElementsAre("one5"));
    event -= copy;
    EXPECT_TRUE(event.IsEmpty());
}

class Subscriber : public engine::Component {
public:
    static inline engine::Event<int> Ping;
    int heard = 0;
    void OnPing(int v) { heard += v; }

protected:
    // Bind makes a fresh value here and in OnDisable. Removal works because two bindings of the
    // same object and function compare equal.
    void OnEnable() override { Ping += engine::Bind(this, &Subscriber::OnPing); }
    void OnDisable() override { Ping -= engine::Bind(this, &Subscriber::OnPing); }
};

TEST(ComponentEvents, SubscriptionFollowsTheEnabledState) {
    engine::Engine engine;
    Subscriber& s = engine.scene().CreateObject("s").AddComponent<Subscriber>();
    Subscriber::Ping.Raise(2);
    // Deactivating the object runs OnDisable, which unsubscribes. The raise of 10 is therefore not
    // heard and the total stays at 2.
    s.gameObject().SetActive(false);
    Subscriber::Ping.Raise(10);
    EXPECT_EQ(s.heard, 2);
    EXPECT_TRUE(Subscriber::Ping.IsEmpty());
}

// Unlike Subscriber, has no OnDisable that unsubscribes, so its binding is still in the event when
// the component is destroyed.
struct Forgetful : engine::Component {
    int heard = 0;
    void OnPing(int v) { heard += v; }
};

TEST(ComponentEvents, AHandlerBoundToADestroyedComponentNeverRuns) {
    engine::Engine engine;
    engine::Event<int> ping;
    engine::GameObject& object = engine.scene().CreateObject("f");
    Forgetful& f = object.AddComponent<Forgetful>();
    auto handler = engine::Bind(&f, &Forgetful::OnPing);
    ping += handler;
    ping.Raise(1);
    EXPECT_EQ(f.heard, 1);
    engine::Destroy(object);
    // The Step carries out the destruction. The handler kept in the test then reports that it can
    // no longer be called.
    engine.Step();
    EXPECT_FALSE(handler.IsCallable());
    ping.Raise(1);  // must not touch the freed component
    // Adding a handler changes the list, which removes the dead binding. The count is then 1, for
    // FreeA alone, and not 2.
    ping += FreeA;
    EXPECT_EQ(ping.Count(), 1u) << "dead bindings are dropped when the list next changes";
}

TEST(EventArguments, ReferenceArgumentsReachTheHandler) {
    engine::Event<std::string&> event;
    event += [](std::string& s) { s += "!"; };
    std::string text = "hi";
    event.Raise(text);
    EXPECT_EQ(text, "hi!");
}

}  // namespace
