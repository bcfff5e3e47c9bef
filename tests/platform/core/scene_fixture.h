/*
 * Records lifecycle callbacks as "label:event" strings in one process-wide list and gives tests an
 * engine that is emptied around each run. Components push into the list as the engine calls them;
 * a test loads a scene, drives the engine, then drains the list and compares the order. Engine,
 * scheduler and list are shared by the whole process, so they are reset both before and after each
 * test.
 */
#pragma once
// A behaviour that records every lifecycle call, and an engine reset between tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace rf::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public ComponentImpl<Recorder, Behaviour> {
public:
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    std::string label;
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

private:
    void note(const char* what) { journal().push_back(label + ":" + what); }
};

// Three more types so an execution order table has something to sort.
struct First : ComponentImpl<First, Recorder> {
    // The base constructor has already set the label to "r"; this body replaces it.
    First() { label = "first"; }
};
struct Second : ComponentImpl<Second, Recorder> {
    Second() { label = "second"; }
};
struct Third : ComponentImpl<Third, Recorder> {
    Third() { label = "third"; }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The journal is cleared last, so anything noted while the engine shuts down is dropped too.
    static void reset() {
        Engine::get().shutdown();
        RoutineScheduler::get().clear();
        journal().clear();
    }
    // A live scene as the active one, built by `build`.
    static Scene& loadScene(std::function<void(Scene&)> build) {
        Engine::get().registerScene(1, "test", std::move(build));
        Engine::get().loadScene(1);
        return *Engine::get().activeScene();
    }
    // Copies before clearing, so a call returns just what was noted since the previous one.
    static std::vector<std::string> take() {
        auto j = journal();
        journal().clear();
        return j;
    }
};

}  // namespace rf::test
