/*
 * Checks buying, coin grants and page changes in the shop that loads with the home scene. Tests
 * write the coin count straight into the preferences, call a shop method, and read back the stored
 * stocks, the labels and the sounds played. Waits in game time just before and just after a limit
 * pin down how long a line stays visible.
 */
#include <gtest/gtest.h>

#include "HomeScene.h"

namespace {

using eng::PlayerPrefs;

class Shop : public hometest::HomeFixture {};

TEST_F(Shop, FreshStoreListsEachItemAtOneAboveItsStock) {
    load();
    ASSERT_EQ(shop->itemList.size(), 4u);
    const char* names[] = {"跑鞋", "磁铁", "护盾", "大鸡腿"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shop->itemList[i].name, names[i]);
        // The listed count is the stock plus one, so a fresh stock of 1 lists as 2.
        EXPECT_EQ(shop->itemList[i].count, 2);
    }
}

TEST_F(Shop, APurchaseNeedsMoreCoinsThanThePriceAndShowsItsLines) {
    load();
    struct Case {
        int coins, item;
        bool bought;
    };
    // The price is 200 and must be exceeded: 200 coins are refused, 201 are enough. Items 0 and 5
    // lie outside 1 to 4 and cost nothing however many coins there are.
    const Case cases[] = {{200, 1, false}, {201, 1, true}, {200, 3, false}, {1000, 4, true}, {5000, 0, false},
                          {5000, 5, false}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("Coin", c.coins);
        const auto before = stocks();
        // Emptied so that a line left by the case before cannot pass for this one's.
        shop->purchaseText->text = "";
        shop->BuyItem(c.item);
        const auto after = stocks();
        EXPECT_EQ(coins(), c.bought ? c.coins - 200 : c.coins) << c.coins << " coins, item " << c.item;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(after[n - 1], before[n - 1] + (c.bought && n == c.item ? 1 : 0)) << "item" << n;
        if (c.item >= 1 && c.item <= 4 && !c.bought) EXPECT_EQ(shop->purchaseText->text, "金币不足");
    }
    // The 201-coin purchase of boots: one pair in stock before, two after.
    PlayerPrefs::SetInt("item1", 1);
    // The stock was written directly to the store, so the shop's list is refreshed before the
    // purchase, which takes the stock to 2 and the listed count to 3.
    shop->SetItem();
    PlayerPrefs::SetInt("Coin", 201);
    shop->BuyItem(1);
    EXPECT_EQ(coins(), 1);
    EXPECT_EQ(GlobalValue::Item1(), 2);
    EXPECT_EQ(shop->purchaseText->text,
              "获得 <color=#FF0000FF>跑鞋 x1</color>  已拥有: <color=#FF0000FF>2</color> 个");
    EXPECT_EQ(shop->spendText[0]->text, "<color=#FF0000FF>-200</color>");
    EXPECT_TRUE(shop->purchaseText->gameObject().activeSelf());
    EXPECT_EQ(shop->itemList[0].count, 3);
    EXPECT_TRUE(playtest::played("BulletCollected"));
}

TEST_F(Shop, PurchaseAndPriceLinesHideOnTheirOwnAndASecondPurchaseRestartsTheLine) {
    load();
    shop->OpenItemShop();
    PlayerPrefs::SetInt("Coin", 1000);
    shop->BuyItem(2);
    seconds(1.9);
    EXPECT_TRUE(shop->spendText[1]->gameObject().activeSelf());
    seconds(0.3);
    EXPECT_FALSE(shop->spendText[1]->gameObject().activeSelf()) << "the price line shows about 2 seconds";
    EXPECT_TRUE(shop->purchaseText->gameObject().activeSelf());
    // Bought 2.2 seconds after the first item. Without a restart the line would vanish 0.8 seconds
    // from now, yet it must last 2.9 more.
    shop->BuyItem(3);
    EXPECT_NE(shop->purchaseText->text.find("护盾"), std::string::npos);
    seconds(2.9);
    EXPECT_TRUE(shop->purchaseText->gameObject().activeSelf()) << "the second purchase starts its 3 seconds again";
    seconds(0.2);
    EXPECT_FALSE(shop->purchaseText->gameObject().activeSelf());
}

TEST_F(Shop, CoinGrantsRefreshTheLabelAndOnlyGainsSound) {
    load();
    shop->OpenItemShop();
    EXPECT_TRUE(wasSent("OpenOpenItemShop"));
    PlayerPrefs::SetInt("Coin", 400);
    shop->AddCoins(-150);
    EXPECT_EQ(coins(), 250);
    EXPECT_EQ(shop->coinText->text, "250");
    // Checked before the gain below, which does play this sound.
    EXPECT_FALSE(playtest::played("Coin"));
    shop->AddCoins(300);
    EXPECT_EQ(shop->coinText->text, "550");
    EXPECT_TRUE(playtest::played("Coin"));
}

TEST_F(Shop, PagesSwapAndTheCloseButtonHidesTheShop) {
    load();
    // Written while the shop is closed, so the label can only show 77 if opening a page refreshes
    // it.
    PlayerPrefs::SetInt("Coin", 77);
    shop->OpenCoinShop();
    EXPECT_TRUE(wasSent("OpenOpenCoinShop"));
    EXPECT_TRUE(shown("Shop/shopMenu/Panel/CoinPanel"));
    EXPECT_FALSE(shown("Shop/shopMenu/Panel/ItemPanel"));
    EXPECT_EQ(shop->coinText->text, "77");
    shop->OpenItemShop();
    EXPECT_FALSE(shown("Shop/shopMenu/Panel/CoinPanel"));
    EXPECT_TRUE(shown("Shop/shopMenu/Panel/ItemPanel"));
    EXPECT_EQ(text("Shop/shopMenu/Panel/ItemPanel/Item1/Stock/Label"), "x1");
    shop->CancelClick();
    EXPECT_TRUE(wasSent("OpenCancelClick"));
    EXPECT_FALSE(shown("Shop/shopMenu"));
}

}  // namespace
