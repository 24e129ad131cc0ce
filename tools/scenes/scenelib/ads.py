# The ad mediator: one record, carried by the menu and by the action scene. The first copy (the menu's)
# survives every later scene load; the action scene's is there for runs that start in it.
from .records import comp, obj, stretched


def ad_manager():
    return obj("AdManager", comps=[
        stretched(),
        comp("AdManager"),
        comp("GoogleAds", {"appId": "test-search-app", "bannerId": "test-search-banner",
                           "intrestitialId": "test-search-interstitial", "rewardedId": "test-search-rewarded",
                           "testDeviceId": "3f9a1c7e5b2d4086a1e9c3b7d5f20a64"}),
        comp("FacebookAds", {"FB_BannerID": "test-social-banner", "FB_IntrestitialID": "test-social-interstitial"}),
        comp("VantorAds", {"gameId": "test-video-game", "testMode": True, "videoPlacement": "video",
                           "RewardVideoPlacement": "rewardedVideo"}),
    ])
