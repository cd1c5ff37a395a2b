/*
 * Checks a holder that finds listed controls by the names of the objects they sit on. The fixture
 * fills Childs, and the name map is built from it once: by Init(), by the first frame, or by the
 * first lookup if neither came before. GetChild(), Get() and GetComponent() answer from that map,
 * so a change to Childs or to a name has to come before it is built.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test_support.h"
#include "ui/ui_link.h"

namespace orvane {
namespace {

using engine::SceneObject;

// A screen with a title text, an icon image and a link holder, as a screen template would build it.
class UILinkTest : public ::testing::Test {
  protected:
    UILinkTest() : engine_(std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(60))) {
        link_ = SceneObject::Create("Screen")->AddComponent<CUILink>();
        title_ = SceneObject::Create("Title")->AddComponent<engine::Text>();
        icon_ = SceneObject::Create("Icon")->AddComponent<engine::Image>();
        link_->Childs = {title_, icon_};
    }

    std::unique_ptr<engine::Engine> engine_;
    CUILink* link_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Image* icon_ = nullptr;
};

TEST_F(UILinkTest, FindsControlsByTheirObjectsNames) {
    link_->Init();
    EXPECT_EQ(link_->GetChild("Title").get(), title_);
    EXPECT_EQ(link_->Get("Icon"), &icon_->sceneObject());
    EXPECT_EQ(link_->GetComponent<engine::Text>("Title"), title_);
    // A name has to match exactly, in case and in spaces, and the holder's own object is not
    // listed.
    for (const char* missing : {"title", "Title ", "", "Screen"}) {
        EXPECT_FALSE(link_->GetChild(missing)) << missing;
        EXPECT_EQ(link_->Get(missing), nullptr) << missing;
        EXPECT_EQ(link_->GetComponent<engine::Text>(missing), nullptr) << missing;
    }
}

TEST_F(UILinkTest, GetComponentLooksOnTheLinkedObjectWhenTheLinkIsAnotherType) {
    // The link itself is the Text; asking for another type searches the object it sits on.
    auto* recorder = title_->sceneObject().AddComponent<engine::testing::Recorder>();
    EXPECT_EQ(link_->GetComponent<engine::testing::Recorder>("Title"), recorder);
    EXPECT_EQ(link_->GetComponent<engine::Text>("Icon"), nullptr);
}

TEST_F(UILinkTest, LaterEntryOfTheSameNameWins) {
    auto* second = SceneObject::Create("Title")->AddComponent<engine::Image>();
    link_->Childs.push_back(second);
    EXPECT_EQ(link_->GetChild("Title").get(), second);
    // The link now leads to the second object, which has no Text; the earlier entry is not tried
    // as a fallback.
    EXPECT_EQ(link_->GetComponent<engine::Text>("Title"), nullptr);
}

TEST_F(UILinkTest, MapIsBuiltOnceFromTheNamesAtThatMoment) {
    link_->Init();
    title_->sceneObject().setName("Renamed");
    link_->Childs.push_back(SceneObject::Create("Late")->AddComponent<engine::Image>());
    // This second call changes nothing: the old name still works, and the new name and the late
    // entry stay unknown.
    link_->Init();
    EXPECT_EQ(link_->GetChild("Title").get(), title_);
    EXPECT_FALSE(link_->GetChild("Renamed"));
    EXPECT_FALSE(link_->GetChild("Late"));
}

TEST_F(UILinkTest, StartBuildsTheMapAndUnsetEntriesAreSkipped) {
    // Put in front, so that the valid entries after it are reached only if the null is stepped
    // over.
    link_->Childs.insert(link_->Childs.begin(), nullptr);
    EXPECT_FALSE(link_->isInit());
    engine_->RunFrames(1);
    EXPECT_TRUE(link_->isInit());
    EXPECT_EQ(link_->GetChild("Icon").get(), icon_);
}

TEST_F(UILinkTest, DestroyedControlLeavesAStaleEntryThatTestsFalse) {
    link_->Init();
    SceneObject::DestroyNow(&icon_->sceneObject());
    const engine::Handle<engine::Component> stale = link_->GetChild("Icon");
    EXPECT_FALSE(stale);
    EXPECT_EQ(link_->Get("Icon"), nullptr);
    EXPECT_EQ(link_->GetComponent<engine::Image>("Icon"), nullptr);
    // Destroying only the linked component, not its object, ends the link too.
    engine::Object::DestroyNow(title_);
    EXPECT_EQ(link_->Get("Title"), nullptr);
    EXPECT_EQ(link_->GetComponent<engine::Text>("Title"), nullptr);
}

}  // namespace
}  // namespace orvane
