/*
 * start makes items until the counter a reaches the number of sprites, and each item's button is
 * tied to ButtonClick with its own number. ButtonClick passes that number on as a named message,
 * so the receiver's type need not be known here.
 */
#include "ScrollGenrator.h"

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform;

void ScrollGenrator::describe(TypeBuilder<ScrollGenrator>& t) {
  t.field("ScrollItemPrefab", &ScrollGenrator::ScrollItemPrefab)
      .field("IsChildSpriteChange", &ScrollGenrator::IsChildSpriteChange)
      .field("SetToChild", &ScrollGenrator::SetToChild)
      .field("ItemImageList", &ScrollGenrator::ItemImageList)
      .field("ScriptObject", &ScrollGenrator::ScriptObject)
      .field("methodName", &ScrollGenrator::methodName)
      .field("a", &ScrollGenrator::a)
      .op("ButtonClick", &ScrollGenrator::ButtonClick);
}

void ScrollGenrator::start() {
  while (a < static_cast<int>(ItemImageList.size())) makeItem();
}

void ScrollGenrator::makeItem() {
  // Counted before the item is made, so the loop in start ends even when the template gives
  // nothing. A scene that sets a to 2 begins with item 3, which shows element 2 of the list.
  a = a + 1;
  Transform* content = SetToChild ? &SetToChild->transform() : nullptr;
  GameObject* item = ScrollItemPrefab.instantiate(Placement::under(content, false));
  if (!item) return;
  GameObject* pictured = item;
  // When the flag is set but the item has no child, it gets no picture, yet it is still named and
  // wired.
  if (IsChildSpriteChange) pictured = item->transform().childCount() > 0 ? &item->transform().child(0)->gameObject() : nullptr;
  if (auto* image = pictured ? pictured->getComponent<ui::Image>() : nullptr)
    image->sprite = ItemImageList[static_cast<size_t>(a - 1)];
  item->transform().setLocalScale({1, 1, 1});
  const SpriteRef& first = ItemImageList.front();
  // The first sprite names them all: if it is called "red", the items are red1, red2 and so on;
  // without it the name is just the number.
  item->setName((first ? first->name : std::string()) + std::to_string(a));
  if (auto* button = item->getComponent<ui::Button>()) {
    // A copy of its own for each button, because a moves on; reading a at the click would make
    // every button send the last number.
    const int val = a;
    // Through a weak reference: the list may outlive its generator.
    button->clicked.add(HandlerKey::of(this, &ScrollGenrator::ButtonClick), [self = Ref<ScrollGenrator>(this), val] {
      if (ScrollGenrator* generator = self.get()) generator->ButtonClick(val);
    });
  }
}

void ScrollGenrator::ButtonClick(int val) {
  if (GameObject* receiver = ScriptObject.get()) receiver->sendMessage(methodName, val);
  else Log::warning("ScrollGenrator has no ScriptObject to send " + methodName + " to");
}

REGISTER_TYPE(ScrollGenrator);
