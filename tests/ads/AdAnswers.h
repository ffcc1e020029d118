/*
 * Lets a fake raise the answer of whichever ad format it is handed, without a switch over formats.
 * Of picks a row of member function pointers by the format's slot, and Answer calls one pointer of
 * that row on the given manager. The table is built on first use, shared by later calls and
 * constant.
 */
#pragma once
// The manager's entry points by format, for fakes that answer any format the same way.
#include "ads/AdsManager.h"

namespace AdsTest {

struct AdAnswers {
    using Entry = void (Quillfen::AdsManager::*)(const Quillfen::AdCallbackInfo&);
    Entry loaded, failedToLoad, show, impression, failedToShow, closed;  // null where a format has none

    static const AdAnswers& Of(Quillfen::AdFormat f) {
        using M = Quillfen::AdsManager;
        // Rows are picked by slot, so they must follow the slot order: banner, interstitial,
        // rewarded, rewarded interstitial, app open, native. A row left off the end would be
        // filled with nulls, and Answer would then skip that format in silence.
        static const AdAnswers table[Quillfen::AD_FORMAT_COUNT] = {
            {&M::BannerOnLoadedEvent, &M::BannerOnLoadFailedEvent, &M::BannerOnShowEvent, &M::BannerOnImpressionRecordedEvent,
             &M::BannerOnFailedToShowEvent, &M::BannerOnClosedEvent},
            {&M::InterstitialOnLoadedEvent, &M::InterstitialOnLoadFailed, &M::InterstitialOnShowEvent, &M::InterstitialOnImpressionRecordedEvent,
             &M::InterstitialOnFailedToShowEvent, &M::InterstitialOnClosedEvent},
            {&M::RewardedOnLoadedEvent, &M::RewardedOnFailedToLoadEvent, &M::RewardedOnShowEvent, &M::RewardedOnImpressionRecordedEvent,
             &M::RewardedOnFailedToShowEvent, &M::RewardedOnClosedEvent},
            {&M::RewardedInterstitialOnLoadedEvent, &M::RewardedInterstitialOnFailedToLoadEvent, &M::RewardedInterstitialOnShowEvent,
             &M::RewardedInterstitialOnImpressionRecordedEvent, &M::RewardedInterstitialOnFailedToShowEvent, &M::RewardedInterstitialOnClosedEvent},
            {&M::AppOpenAdOnLoadedEvent, &M::AppOpenAdOnFailedToLoadEvent, &M::AppOpenAdOnShowEvent, &M::AppOpenAdOnImpressionRecordedEvent,
             &M::AppOpenAdOnFailedToShowEvent, &M::AppOpenAdOnClosedEvent},
            {&M::NativeAdOnLoadedEvent, &M::NativeAdOnFailedToLoadEvent, &M::NativeAdOnShowEvent, &M::NativeAdOnImpressionRecordedEvent, nullptr,
             &M::NativeAdOnClosedEvent},
        };
        return table[Quillfen::Slot(f)];
    }
};

// Calls one entry point, if the format has it.
inline void Answer(Quillfen::AdsManager& m, AdAnswers::Entry entry, const Quillfen::AdCallbackInfo& info) {
    if (entry) (m.*entry)(info);
}

}  // namespace AdsTest
