#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui/ui_circular_scroll_view.h"

namespace orvane {

// A paged list: let go after a drag, it glides to a page (the next one in the drag's direction, or the
// nearest one) and tells the page callback which page shows; optional dots mark the current page.
class FlipPageCircularScrollView : public UICircularScrollView {
  public:
    using PageCallback = std::function<void(int page)>;

    int m_OnePageCount = 1;  // items per page
    float m_SlideSpeed = 5.0f;
    bool m_IsMaxRange = false;  // snap to the nearest page instead of stepping one page
    bool m_IsOpenNavIcon = false;
    float m_IconSize = 20.0f;
    float m_IconSpacing = 5.0f;  // from one dot's centre to the next
    std::shared_ptr<engine::Sprite> m_SelectIcon;
    std::shared_ptr<engine::Sprite> m_NormalIcon;
    engine::Handle<engine::Transform>
        m_ObjNavigation;  // parent of the dots; the child "m_ObjNavigation" when unset

    using UICircularScrollView::ShowList;
    void ShowList(int num) override;
    // Goes to the 1-based page `index`. Raises ArgumentOutOfRangeError for a page the list does not have.
    void SetToPageIndex(int index) override;
    void SetPageCallBack(PageCallback cb) { m_FuncOnClickCallBack = std::move(cb); }
    void OnDragStart(engine::PointerEventData& data) override;
    void OnDragEnd(engine::PointerEventData& data) override;

    int allPageCount() const { return m_AllPageCount; }
    int nowIndex() const { return m_NowIndex; }
    float targetPos() const { return m_TargetPos; }
    const std::vector<float>& listPageValue() const { return m_ListPageValue; }
    const std::vector<engine::Handle<engine::Image>>& navigationList() const { return m_NavigationList; }
    // How far along the list the view is, 0 at its start and 1 at its end, whatever the axis.
    float Progress() const;

  protected:
    void OnFrame() override;

  private:
    void ListPageValueInit();
    void RefreshDots();
    void ShowCurrentDot();
    void SetProgress(float progress);

    int m_AllPageCount = 0;
    int m_NowIndex = 0;
    int m_LastIndex = -1;
    bool m_IsDrag = false;
    float m_TargetPos = 0.0f;
    std::vector<float> m_ListPageValue{0.0f};
    std::vector<engine::Handle<engine::Image>> m_NavigationList;
    PageCallback m_FuncOnClickCallBack;
};

}  // namespace orvane
