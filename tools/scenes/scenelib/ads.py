# The ad mediator: one template, placed in the menu and in the action scene. The first copy (the menu's)
# survives every later scene load; the action scene's is there for runs that start in it.
from .jsonlayout import dump
from .records import comp, obj, stretched

kTemplate = "AdManager"


def ad_manager_template():
    return obj(kTemplate, comps=[
        stretched(),
        comp("AdManager"),
        comp("GoogleAds", {"appId": "test-search-app", "bannerId": "test-search-banner",
                           "intrestitialId": "test-search-interstitial", "rewardedId": "test-search-rewarded",
                           "testDeviceId": "3f9a1c7e5b2d4086a1e9c3b7d5f20a64"}),
        comp("FacebookAds", {"FB_BannerID": "test-social-banner", "FB_IntrestitialID": "test-social-interstitial"}),
        comp("VantorAds", {"gameId": "test-video-game", "testMode": True, "videoPlacement": "video",
                           "RewardVideoPlacement": "rewardedVideo"}),
    ])


def ad_manager():
    """The mediator as a scene places it."""
    return {"template": kTemplate}


def write_ad_manager(out):
    out.add("data/prefabs/%s.json" % kTemplate, dump({"object": ad_manager_template()}))
