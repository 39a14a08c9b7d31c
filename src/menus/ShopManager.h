#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}

// One record of the shop's item list: the item's shop label and the stock it will have after the
// next purchase (the number the purchase line shows).
struct Item {
    std::string name;
    int count = 0;
};

template <>
struct eng::FieldCodec<Item> {
    static const char* typeName() { return "item"; }
    static json get(const Item& v) { return json{{"name", v.name}, {"count", v.count}}; }
    static bool set(Item& v, const json& j, RefResolver& r, std::string& err);
    static void copy(Item& d, const Item& s, const RemapFn&) { d = s; }
};

// The item shop of the home menu and the world map: coins buy one more of the four power-ups, with
// a purchase line and a price line that vanish on their own, and a coin page. Every coin grant
// outside a level goes through AddCoins, which also refreshes the coin label.
class ShopManager : public eng::Component {
    ENG_COMPONENT(ShopManager)
public:
    static constexpr int kItemCount = 4;
    static constexpr float kPurchaseSeconds = 3.0f;
    static constexpr float kSpendSeconds = 2.0f;
    static constexpr float kTimerStart = 0.01f;

    eng::Ref<eng::Object> shopMenu;
    eng::Ref<eng::Object> CoinPanel;
    eng::Ref<eng::Object> ItemPanel;
    eng::Ref<eng::Text> coinText;
    eng::Ref<eng::Text> purchaseText;
    std::vector<eng::Ref<eng::Text>> spendText;
    static inline ShopManager* instance = nullptr;
    std::array<int, 5> price{200, 200, 200, 200, 200};
    std::vector<Item> itemList;
    float showPurchaseTimer = 0;
    std::vector<float> showSpendTimer = std::vector<float>(kItemCount, 0.0f);
    // The owned count under each item card ("x" + stock); optional scene data.
    std::vector<eng::Ref<eng::Text>> stockText;

    static ShopManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenItemShop();
    void OpenCoinShop();
    void CancelClick();
    void BuyItem(int number);
    void AddCoins(int coinAdd);
    void SetItem();
    void ShowPurchase(int item);
    void RateGame() {}

    // The purchase line and price line of a purchase (rich-text colour tags).
    static std::string PurchaseLine(const std::string& name, int count);
    static std::string PriceLine(int price);

private:
    void showCoins();
};
