/*
 * Checks when the engine calls a component's moments, from creation to destruction, and how active
 * flags, scene building and single instances affect them. Journal components append entries of the
 * form name:moment to one shared journal, and the tests step the engine and compare what was
 * written. Activation changes show in the journal at once, while destruction is finished only at
 * the end of a frame, so many checks come in pairs around a step.
 */
#include <algorithm>

#include "engine/EngineFixture.h"
#include "engine/scene/SingleInstance.h"

namespace lv::engine::testing {
namespace {

using Journal = std::vector<std::string>;

class ComponentMomentsTest : public EngineFixture {
 protected:
  // The journal entries of one component, in order.
  Journal Of(const std::string& name) const {
    // Other components' entries are skipped and the prefix is cut off. Including the colon in the
    // match keeps "a" from also catching a component called "ab".
    Journal out;
    for (const std::string& e : journal) {
      // Searching backwards from position 0 can match only at the very start, so this is a
      // starts-with test.
      if (e.rfind(name + ":", 0) == 0) {
        out.push_back(e.substr(name.size() + 1));
      }
    }
    return out;
  }
};

TEST_F(ComponentMomentsTest, MomentsRunInTheirOrderThroughALife) {
  SceneObject* object = engine.CreateObject("a");
  object->AddComponent<JournalComponent>("a", journal);
  // Create and Activate run inside AddComponent when the object is active; Start waits for the
  // first frame.
  EXPECT_EQ(Of("a"), (Journal{"Create", "Activate"}));

  engine.RunFrames(2);
  object->SetActive(false);
  // The object is already inactive, so destroying it adds no second Deactivate. Only Destroy is
  // left, and it waits for the end of the next frame.
  engine.Destroy(object);
  EXPECT_EQ(Of("a"), (Journal{"Create", "Activate", "Start", "Frame", "LateFrame", "Frame",
                              "LateFrame", "Deactivate"}));
  engine.Step();
  EXPECT_EQ(Of("a").back(), "Destroy");
  EXPECT_EQ(engine.Find("a", true), nullptr);
}

TEST_F(ComponentMomentsTest, DestructionWaitsForTheEndOfTheFrameAndTakesChildren) {
  SceneObject* parent = engine.CreateObject("parent");
  SceneObject* child = engine.CreateObject("child", parent);
  parent->AddComponent<JournalComponent>("p", journal);
  child->AddComponent<JournalComponent>("c", journal);
  // Gets the two Start entries out of the way, so that they do not appear in the frame under test.
  engine.Step();

  // Destroys during the per-frame updates and looks at the journal right after.
  struct Destroyer : Component {
    // Reset to null once used, so the destroyer acts a single time and does not keep a pointer to
    // a freed object.
    SceneObject* victim = nullptr;
    Journal* journal = nullptr;
    std::size_t entriesAtDestroy = 0;
    bool foundAfterDestroy = true;
    void OnFrame() override {
      if (victim != nullptr) {
        GetEngine().Destroy(victim);
        entriesAtDestroy = journal->size();
        foundAfterDestroy = GetEngine().Find("child", true) != nullptr;
        victim = nullptr;
      }
    }
  };
  // Made last, so the parent and the child have already had their update in this frame when the
  // destroyer's turn comes.
  auto* destroyer = engine.CreateObject("destroyer")->AddComponent<Destroyer>();
  destroyer->victim = parent;
  destroyer->journal = &journal;
  journal.clear();
  engine.Step();
  // Had Destroy run the last moments itself, their entries would already be counted here.
  EXPECT_EQ(destroyer->entriesAtDestroy, 2u) << "only the two frames ran when Destroy returned";
  EXPECT_FALSE(destroyer->foundAfterDestroy) << "a destroyed object is not found any more";
  // No late update once destroyed; the last moments come at the end of the frame.
  EXPECT_EQ(Of("p"), (Journal{"Frame", "Deactivate", "Destroy"}));
  EXPECT_EQ(Of("c"), (Journal{"Frame", "Deactivate", "Destroy"}));
  // Three objects were made; the parent took its child along, so only the destroyer remains.
  EXPECT_EQ(engine.Objects().size(), 1u);
}

TEST_F(ComponentMomentsTest, AnInactiveParentMakesChildrenInactiveInTheHierarchy) {
  SceneObject* parent = engine.CreateObject("parent");
  SceneObject* child = engine.CreateObject("child", parent);
  child->AddComponent<JournalComponent>("c", journal);
  parent->SetActive(false);
  // A parent's state does not touch the child's own flag. The child is active in the hierarchy
  // only while its own flag and its parent's both allow it.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(Of("c"), (Journal{"Create", "Activate", "Deactivate"}));

  engine.Step();
  EXPECT_EQ(Of("c").size(), 3u) << "no frames while inactive";

  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Of("c").size(), 3u) << "still inactive by its own flag";
  child->SetActive(true);
  engine.Step();
  // Start comes only now, after the second Activate, because the component had no frame before it
  // was deactivated. Create is not repeated.
  EXPECT_EQ(Of("c"), (Journal{"Create", "Activate", "Deactivate", "Activate", "Start", "Frame",
                              "LateFrame"}));
}

TEST_F(ComponentMomentsTest, ComponentsOfAnObjectMadeInactiveAreCreatedWhenFirstActive) {
  SceneObject* object = engine.CreateObject("a");
  object->SetActive(false);
  object->AddComponent<JournalComponent>("a", journal);
  engine.Step();
  // On an inactive object even Create is held back, so a component can exist for whole frames
  // without any moment having run.
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  EXPECT_EQ(Of("a"), (Journal{"Create", "Activate"}));
}

TEST_F(ComponentMomentsTest, SceneBuildersSetFieldsBeforeTheCreationMomentsRun) {
  struct Reader : Component {
    int field = 0;
    // Starts at -1 to tell the failures apart: -1 means OnCreate did not run, 0 that it ran before
    // the builder set the field.
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = field; }
  };
  Reader* reader = nullptr;
  engine.Scenes().Register("S", [&reader](Engine& e) {
    reader = e.CreateObject("r")->AddComponent<Reader>();
    reader->field = 7;  // as an editor would set it
  });
  // The load happens at once here, so the builder has filled in the captured pointer by the time
  // this returns. Creation moments wait until the builder is done, unlike those of a component
  // added directly.
  engine.Scenes().LoadScene("S");
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->seenAtCreate, 7);
}

TEST_F(ComponentMomentsTest, DisablingAComponentDeactivatesOnlyIt) {
  SceneObject* object = engine.CreateObject("a");
  auto* first = object->AddComponent<JournalComponent>("first", journal);
  object->AddComponent<JournalComponent>("second", journal);
  engine.Step();
  // Only this component gets Deactivate; its neighbour goes on to a LateFrame in the next step,
  // and the object's own flag is untouched.
  first->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(Of("first").back(), "Deactivate");
  EXPECT_EQ(Of("second").back(), "LateFrame");
  EXPECT_TRUE(object->ActiveSelf());
}

// Keeps the result of its claim. OnCreate runs within AddComponent on an active object, so the
// tests can read it straight afterwards.
class Manager : public Component, public SingleInstance<Manager> {
 public:
  bool claimed = false;

 protected:
  void OnCreate() override { claimed = ClaimInstance(this); }
};

TEST_F(ComponentMomentsTest, ASecondSingleInstanceDestroysItsOwnObject) {
  Manager* first = engine.CreateObject("first")->AddComponent<Manager>();
  Manager* second = engine.CreateObject("second")->AddComponent<Manager>();
  EXPECT_TRUE(first->claimed);
  EXPECT_FALSE(second->claimed);
  EXPECT_EQ(Manager::Instance(), first);
  // The losing object is removed at the end of a frame, so a step is needed before it can be
  // missed.
  engine.Step();
  EXPECT_EQ(engine.Find("second", true), nullptr);
  EXPECT_NE(engine.Find("first"), nullptr);

  // No step follows, so the first manager is still waiting for its destruction when the successor
  // makes its claim.
  engine.Destroy(first->Object());
  Manager* successor = engine.CreateObject("successor")->AddComponent<Manager>();
  EXPECT_TRUE(successor->claimed) << "one being destroyed does not block a new one";
  engine.Destroy(successor->Object());
  engine.Step();
  EXPECT_EQ(Manager::Instance(), nullptr) << "a destroyed instance is no instance";
}

TEST_F(ComponentMomentsTest, FindsByNameAndByComponentType) {
  SceneObject* hidden = engine.CreateObject("panel");
  hidden->SetActive(false);
  SceneObject* shown = engine.CreateObject("panel");
  shown->AddComponent<Manager>();
  EXPECT_EQ(engine.Find("panel"), shown);
  // With inactive objects included, the one made first is returned, although a later one of the
  // same name is active.
  EXPECT_EQ(engine.Find("panel", true), hidden);
  EXPECT_EQ(engine.FindComponent<Manager>(), shown->GetComponent<Manager>());
  SceneObject* child = engine.CreateObject("background", shown);
  EXPECT_EQ(shown->FindChild("background"), child);
  // The path is looked up below the object it is called on, so a "background" elsewhere in the
  // scene does not count.
  EXPECT_EQ(engine.CreateObject("x")->FindPath("background"), nullptr);
}

}  // namespace
}  // namespace lv::engine::testing
