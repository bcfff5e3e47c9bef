/*
 * Moves a kinematic player in and out of a trigger zone and compares the enter, stay and exit
 * calls with an expected log. Recorders on both objects write to one shared log. For calls made by
 * a step, stepLog clears the log, steps once and returns a sorted copy; for calls made at once by
 * a deactivation or a flush, tests read the log directly. Tests that start with the player inside
 * use moveInside first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/behaviour.h"

namespace rf::test {
namespace {

using Log = std::vector<std::string>;

// Writes "<own object> enter|stay|exit <other object>" for every trigger call.
class Recorder : public ComponentImpl<Recorder, Behaviour> {
public:
    // The recorder keeps a bare pointer, so the log has to exist for as long as trigger calls can
    // arrive.
    explicit Recorder(Log* log) : log_(log) {}
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

private:
    void note(const char* what, Collider& other) {
        log_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    Log* log_;
};

class Triggers : public PhysicsFixture {
protected:
    // A trigger zone of size 2 at x 0 and a kinematic player of size 1, both recording.
    void SetUp() override {
        zone = &box("zone", {0, 0, 0}, Vec3(2.0f), 0, true);
        zone->gameObject().addComponent<Recorder>(&log);
        player = &box("player", {-5, 0, 0}, Vec3(1.0f));
        // Only the player gets a body; the zone relies on it for the pair to count.
        rb = &body(player->gameObject(), true);
        player->gameObject().addComponent<Recorder>(&log);
    }
    // One step's calls; the order between the two objects of a pair is not part of the deal.
    Log stepLog() {
        log.clear();
        steps(1);
        return sorted(log);
    }
    static Log sorted(Log l) {
        std::sort(l.begin(), l.end());
        return l;
    }
    // Uses up the enter calls and clears the log, so a test starts with an existing pair and sees
    // only what follows.
    void moveInside() {
        rb->movePosition({0, 0, 0});
        steps(1);
        log.clear();
    }

    // As a member of the derived fixture, the log is destroyed before the scene in the base class.
    // Recorders would write to a dead log if a scene's end made trigger calls; the last test
    // checks that it makes none.
    Log log;
    BoxCollider* zone = nullptr;
    BoxCollider* player = nullptr;
    Rigidbody* rb = nullptr;
};

TEST_F(Triggers, EnterOnceThenStayEachStepThenExitOnce) {
    EXPECT_EQ(stepLog(), Log{});
    rb->movePosition({0.5f, 0, 0});  // applied in the step, and seen by that step's triggers
    EXPECT_EQ(stepLog(), (Log{"player enter zone", "zone enter player"}));
    EXPECT_EQ(stepLog(), (Log{"player stay zone", "zone stay player"}));
    EXPECT_EQ(stepLog(), (Log{"player stay zone", "zone stay player"}));
    rb->movePosition({5, 0, 0});
    EXPECT_EQ(stepLog(), (Log{"player exit zone", "zone exit player"}));
    EXPECT_EQ(stepLog(), Log{});
}

TEST_F(Triggers, TouchingTheZonesFaceIsNotBeingInside) {
    // The half sizes 1 and 0.5 add up to 1.5, so the faces just meet here, and at 1.49 they
    // overlap by 0.01.
    rb->movePosition({1.5f, 0, 0});
    EXPECT_EQ(stepLog(), Log{});
    rb->movePosition({1.49f, 0, 0});
    EXPECT_EQ(stepLog(), (Log{"player enter zone", "zone enter player"}));
}

TEST_F(Triggers, NeedABodyOnOneSide) {
    // This box overlaps the zone completely, but neither has a body; the player waits at x -5, out
    // of reach.
    BoxCollider& other = box("static", {0, 0, 0}, Vec3(1.0f));
    other.gameObject().addComponent<Recorder>(&log);
    EXPECT_EQ(stepLog(), Log{});
}

TEST_F(Triggers, ABodysOwnTriggerMeetsPlainColliders) {
    // The roles are swapped: the collider with the body becomes the trigger and the zone becomes
    // solid.
    zone->setTrigger(false);
    player->setTrigger(true);
    moveInside();
    EXPECT_EQ(stepLog(), (Log{"player stay zone", "zone stay player"}));
}

TEST_F(Triggers, CollidersOfOneBodyNeverPairWithEachOther) {
    // As a child of the player, the part belongs to the player's body although it has a collider
    // of its own.
    GameObject& part = scene.createObject("part", &player->transform());
    part.addComponent<BoxCollider>().setTrigger(true);
    part.addComponent<Recorder>(&log);
    // Far away from the zone, a logged call could only come from the part and the player.
    rb->movePosition({30, 0, 0});
    EXPECT_EQ(stepLog(), Log{});
}

TEST_F(Triggers, DeactivatingAColliderInsideDeliversItsExitAtOnce) {
    moveInside();
    zone->gameObject().setActive(false);
    // The zone's own behaviour is inactive with it; the player hears the exit right away.
    EXPECT_EQ(log, Log{"player exit zone"});
    EXPECT_EQ(stepLog(), Log{});
    zone->gameObject().setActive(true);
    // The exit ended the pair, so coming back counts as a new enter and not as a stay.
    EXPECT_EQ(stepLog(), (Log{"player enter zone", "zone enter player"}));
}

TEST_F(Triggers, DeactivatingAParentCountsAsLeaving) {
    GameObject& holder = scene.createObject("holder");
    zone->transform().setParent(&holder.transform());
    moveInside();
    // Only the parent is switched off; the zone becomes inactive through it and must leave its
    // pairs all the same.
    holder.setActive(false);
    EXPECT_EQ(log, Log{"player exit zone"});
}

TEST_F(Triggers, DestroyingAColliderDeliversOneExitWhenDestructionHappens) {
    moveInside();
    // This destroys the collider alone, so the player's object and its recorder remain to hear the
    // exit.
    scene.destroy(*player);
    EXPECT_EQ(stepLog(), (Log{"player stay zone", "zone stay player"}));  // until the frame ends
    log.clear();
    scene.flushDestroyed();
    EXPECT_EQ(sorted(log), (Log{"player exit zone", "zone exit player"}));
    EXPECT_EQ(stepLog(), Log{});
}

TEST_F(Triggers, DestroyingTheZonesObjectDeliversOneExit) {
    moveInside();
    scene.destroy(zone->gameObject());
    scene.flushDestroyed();
    // The zone's own recorder goes with the object and still hears the exit, unlike on
    // deactivation.
    EXPECT_EQ(sorted(log), (Log{"player exit zone", "zone exit player"}));
    EXPECT_EQ(stepLog(), Log{});
}

TEST_F(Triggers, LosingTheBodyOrTheTriggerFlagEndsThePairAtTheNextStep) {
    moveInside();
    scene.destroy(*rb);
    scene.flushDestroyed();
    // Losing the body makes no call by itself; the pair is only found to have ended when the next
    // step checks it.
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(stepLog(), (Log{"player exit zone", "zone exit player"}));

    // A collider made solid and then destroyed in one frame leaves exactly once.
    rb = &body(player->gameObject(), true);
    EXPECT_EQ(stepLog(), (Log{"player enter zone", "zone enter player"}));
    zone->setTrigger(false);
    EXPECT_EQ(stepLog(), (Log{"player exit zone", "zone exit player"}));
    log.clear();
    // The pair already ended in the step after the flag changed, so destruction has no exit left
    // to deliver.
    scene.destroy(*zone);
    scene.flushDestroyed();
    EXPECT_EQ(log, Log{});
}

TEST_F(Triggers, DisabledBehavioursStillHearTheirTriggers) {
    // Disabling the behaviour differs from deactivating its object: the object stays active and
    // its calls continue.
    zone->gameObject().getComponent<Recorder>()->setEnabled(false);
    rb->movePosition({0, 0, 0});
    EXPECT_EQ(stepLog(), (Log{"player enter zone", "zone enter player"}));
}

// Deactivates another object when the player enters its own zone.
class Switcher : public ComponentImpl<Switcher, Behaviour> {
public:
    explicit Switcher(GameObject* target) : target_(target) {}
    void onTriggerEnter(Collider&) override { target_->setActive(false); }

private:
    GameObject* target_;
};

TEST_F(Triggers, CallsStayBalancedWhenACallDeactivatesAnotherZone) {
    BoxCollider& second = box("second", {0, 0, 0}, Vec3(2.0f), 0, true);
    second.gameObject().addComponent<Recorder>(&log);
    zone->gameObject().addComponent<Switcher>(&second.gameObject());
    // The player enters both zones in one step, so the switch happens while that step's calls are
    // still being delivered.
    rb->movePosition({0, 0, 0});
    steps(3);
    // Per pair: calls begin with an enter, never repeat it without an exit between, and end
    // with the second zone's exit once.
    std::map<std::string, int> inside;
    for (const std::string& line : log) {
        const auto first = line.find(' ');
        const auto second_space = line.find(' ', first + 1);
        const std::string what = line.substr(first + 1, second_space - first - 1);
        const std::string a = line.substr(0, first);
        const std::string b = line.substr(second_space + 1);
        // Sorting the two names gives both listeners the same pair key, and the suffix keeps them
        // apart: "zone enter player" counts under "player|zone@zone".
        const std::string key = a < b ? a + "|" + b : b + "|" + a;
        const std::string side = key + "@" + a;
        if (what == "enter") {
            EXPECT_EQ(inside[side], 0) << line;
            inside[side] = 1;
        } else {
            // A stay or an exit is only valid after an enter on the same side.
            EXPECT_EQ(inside[side], 1) << line;
            if (what == "exit") inside[side] = 0;
        }
    }
    // A missing key reads as 0, so this also holds if the second zone was switched off before its
    // enter was delivered.
    EXPECT_EQ(inside["player|second@player"], 0);
    EXPECT_EQ(inside["player|zone@player"], 1);
}

TEST(TriggersOnUnload, AScenesEndCallsNoExits) {
    Log log;
    {
        Scene scene("unloading", 1, true);
        GameObject& zone = scene.createObject("zone");
        zone.addComponent<BoxCollider>().setTrigger(true);
        zone.addComponent<Recorder>(&log);
        GameObject& player = scene.createObject("player");
        player.addComponent<BoxCollider>();
        player.addComponent<Rigidbody>().setKinematic(true);
        scene.service<PhysicsWorld>().step(0.02f);
        // The player has no recorder, so one line is expected. It also proves that a pair exists
        // when the scene ends.
        ASSERT_EQ(log, Log{"zone enter player"});
        log.clear();
    }
    // The log is declared outside the block so that it outlives the scene and can be read after
    // the scene's destructor has run.
    EXPECT_EQ(log, Log{});
}

}  // namespace
}  // namespace rf::test
