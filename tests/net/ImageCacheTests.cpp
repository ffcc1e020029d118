/*
 * Drives the picture cache from end to end against a local HTTP server and a private folder on
 * disk. A fixture points the cache and the resources at that folder, and its Load helper turns the
 * callback interface into a plain call by letting the workers finish and then stepping a frame.
 * The tests tell where a picture came from by the answer's source, by the server's request count
 * and by the files left in the folder. A later run of the program is imitated with Reset followed
 * by Configure.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/net/HttpGet.h"
#include "platform/net/ImageCache.h"
#include "platform/ui/ImageDownload.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Image.h"
#include "tests/net/PictureServer.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace Engine;
using Engine::Net::ImageAnswer;
using Engine::Net::ImageCache;
using Source = ImageAnswer::Source;

namespace {

// The cache is reached through static calls, so its state is shared by the whole process; SetUp
// and TearDown must leave nothing of one test for the next.
class ImageCacheTest : public ::testing::Test {
protected:
    Testing::Harness h;
    Testing::PictureServer server;
    fs::path dir;
    std::string oldRoot;

    void SetUp() override {
        const char* base = std::getenv("BALLOONS_TEST_TMP");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name is part of the path, so tests of this fixture don't share files. An
        // unset or empty variable falls back to the system's temporary folder.
        dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) / ("net-" + std::string(info->name()));
        // A run that was cut off never reached TearDown, so its files are cleared here before the
        // folders are made again.
        fs::remove_all(dir);
        fs::create_directories(dir / "resources");
        oldRoot = Resources::Root();
        Resources::SetRoot((dir / "resources").string());
        Configure();
    }
    void TearDown() override {
        // Requests still running could write into the folder, so they must finish before the cache
        // is reset and the folder removed.
        Net::WaitForRequests();
        ImageCache::Reset();
        Resources::SetRoot(oldRoot);
        // With an error code remove_all reports failure instead of throwing, so a file that can't
        // be removed doesn't fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The folder is always overwritten, so callers pass only the limits they care about.
    void Configure(Net::ImageCacheSettings settings = {}) {
        settings.folder = (dir / "cache").string();
        // 10 is taken to mean that the caller set no timeout and becomes 2 s; 0.3 passes through
        // as it is. A test can therefore not ask for exactly 10.
        settings.timeoutSeconds = settings.timeoutSeconds == 10 ? 2 : settings.timeoutSeconds;
        ImageCache::Configure(settings);
    }
    // One load, answered: the workers finish, then a frame hands the answer over.
    ImageAnswer Load(const std::string& url) {
        std::optional<ImageAnswer> answer;
        ImageCache::Load(url, [&](const ImageAnswer& a) { answer = a; });
        // An answer given during the call itself skips the loop. Otherwise up to three rounds of
        // waiting and stepping are tried, and a load still unanswered then fails the test and
        // returns an empty answer.
        for (int i = 0; i < 3 && !answer; ++i) {
            Net::WaitForRequests();
            h.Step();
        }
        EXPECT_TRUE(answer.has_value()) << url;
        return answer.value_or(ImageAnswer{});
    }
    std::set<std::string> CachedFiles() const {
        std::set<std::string> out;
        // The folder may not exist yet, and directory_iterator would throw on it; a missing folder
        // counts as empty.
        if (fs::exists(dir / "cache"))
            for (auto& e : fs::directory_iterator(dir / "cache")) out.insert(e.path().filename().string());
        return out;
    }
    // Files anywhere under the test's folder but the cache and the resources.
    std::set<std::string> FilesOutsideTheCache() const {
        std::set<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(dir)) {
            auto rel = fs::relative(e.path(), dir).generic_string();
            // rfind with position 0 matches only at the start of the path, so this is a prefix
            // test: "cache/ab" is skipped, while "x/cache" is reported.
            if (rel.rfind("cache", 0) != 0 && rel.rfind("resources", 0) != 0) out.insert(rel);
        }
        return out;
    }
};

// The colour of the sprite's middle pixel, as 0xRRGGBB.
uint32_t MiddleColour(const Sprite& s) {
    // The surface is requested at the sprite's own size, so the colour is read without scaling. No
    // surface gives 0, which looks the same as black.
    SDL_Surface* px = s.SurfaceFor(int(s.pixelSize().x), int(s.pixelSize().y));
    if (!px) return 0;
    // Rows are pitch bytes apart and pixels 4 bytes: for 32x32 the offset is 16 * pitch + 64. A
    // red of 220, 30, 30 comes back as 0xDC1E1E.
    const uint8_t* p = static_cast<const uint8_t*>(px->pixels) + (px->h / 2) * px->pitch + (px->w / 2) * 4;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

}  // namespace

TEST_F(ImageCacheTest, PicturesLoadAreKeptUnderHashedNamesAndComeBackWithoutTheNetwork) {
    struct Case {
        const char* path;
        float width, height;
        uint32_t colour;
    };
    // A colour of 0 means it isn't compared; JPEG is lossy, so the photo's exact value can't be
    // relied on.
    const Case cases[] = {{"/red.png", 32, 32, 0xDC1E1E}, {"/photo.jpg", 40, 20, 0}, {"/art.svg", 64, 64, 0x2E7D32}};
    std::set<std::string> expectedFiles;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ImageAnswer a = Load(server.Url(c.path));
        ASSERT_TRUE(a.sprite) << a.error;
        EXPECT_EQ(a.source, Source::Network);
        EXPECT_EQ(a.sprite->pixelSize(), (Vector2{c.width, c.height}));
        if (c.colour) {
            EXPECT_EQ(MiddleColour(*a.sprite), c.colour);
        }
        expectedFiles.insert(ImageCache::FileNameOf(server.Url(c.path)));
        EXPECT_TRUE(h.Log().Contains("[ImageCache] downloaded and kept " + server.Url(c.path)));
    }
    EXPECT_EQ(CachedFiles(), expectedFiles);
    EXPECT_EQ(ImageCache::FileNameOf("x").size(), 64u);

    // Taken after the first downloads, so the memory and disk loads below must leave the count
    // unchanged.
    const int asked = server.Answers();
    EXPECT_EQ(Load(server.Url("/red.png")).source, Source::Memory);
    // Drops the decoded pictures but leaves the files, which forces the next load to read from the
    // folder.
    ImageCache::ForgetMemory();
    ImageAnswer again = Load(server.Url("/red.png"));
    ASSERT_TRUE(again.sprite);
    EXPECT_EQ(again.source, Source::Disk);
    EXPECT_EQ(MiddleColour(*again.sprite), 0xDC1E1Eu);
    EXPECT_EQ(server.Answers(), asked) << "a cached picture never asks the network";
}

TEST_F(ImageCacheTest, CachedPicturesShowAgainInALaterRunWithTheServerStopped) {
    const std::string url = server.Url("/blue.png");
    ASSERT_TRUE(Load(url).sprite);
    server.Stop();
    ImageCache::Reset();  // a new run: nothing in memory
    Configure();
    ImageAnswer a = Load(url);
    ASSERT_TRUE(a.sprite) << a.error;
    EXPECT_EQ(a.source, Source::Disk);
    EXPECT_EQ(MiddleColour(*a.sprite), 0x1E1EDCu);
    // A picture that was not loaded before the stop must fail, which shows that the server really
    // is gone and that blue came from disk. Url still works because the port number is kept.
    ImageAnswer never = Load(server.Url("/red.png"));
    EXPECT_FALSE(never.sprite);
    EXPECT_FALSE(never.error.empty());
}

TEST_F(ImageCacheTest, BadAnswersAndBadAddressesAreRefusedAndNeverKept) {
    // The slow answer takes up to 300 * 10 ms = 3 s, so 0.3 s is sure to run out first and keeps
    // the test short.
    Configure({.timeoutSeconds = 0.3});
    struct Case {
        std::string url;
        const char* errorPart;
    };
    // Each row pairs an address with a part of its error text. An ftp or file address given
    // directly and one reached by a redirect are refused with different messages, so both ways are
    // listed.
    const Case cases[] = {
        {server.Url("/missing.png"), "HTTP status 404"},
        {server.Url("/slow.png"), "timed out"},
        {server.Url("/huge.png"), "larger than 2 MB"},
        {server.Url("/bomb.png"), "30000x30000 px, more than a picture may be"},
        {server.Url("/bomb.jpg"), "60000x60000 px"},
        {server.Url("/bomb.svg"), "100000x100000 px"},
        {server.Url("/nosize.svg"), "SVG declares no size"},
        {server.Url("/page.html"), "not a PNG, JPEG or SVG picture"},
        {server.Url("/to-file.png"), "Protocol"},
        {server.Url("/to-ftp.png"), "Protocol"},
        {"file:///etc/passwd", "not an http(s) URL"},
        {"javascript:alert(1)", "not an http(s) URL"},
        {"ftp://127.0.0.1/red.png", "not an http(s) URL"},
        {"", "not an http(s) URL"},
        {server.Url("/red.png\n/evil"), "not an http(s) URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        ImageAnswer a = Load(c.url);
        EXPECT_FALSE(a.sprite);
        EXPECT_NE(a.error.find(c.errorPart), std::string::npos) << a.error;
    }
    // These checks must come before the redirect below, since a picture that loads is kept in the
    // folder.
    EXPECT_TRUE(CachedFiles().empty());
    EXPECT_TRUE(FilesOutsideTheCache().empty());
    EXPECT_EQ(ImageCache::DiskBytes(), 0u);

    // A redirect to a good picture is followed.
    ImageAnswer redirected = Load(server.Url("/to-red.png"));
    ASSERT_TRUE(redirected.sprite) << redirected.error;
    EXPECT_EQ(MiddleColour(*redirected.sprite), 0xDC1E1Eu);
}

TEST_F(ImageCacheTest, AFullFolderLetsTheLeastRecentlyUsedPictureGo) {
    const size_t one = server.Body("/red.png").size();
    // Room for two and a half pictures: if one took 100 bytes the limit would be 250, so two fit
    // and a third, at 300, pushes one out. This relies on the three plain 32x32 pictures encoding
    // to the same size.
    Configure({.maxCacheBytes = one * 5 / 2});
    auto file = [&](const char* path) { return ImageCache::FileNameOf(server.Url(path)); };
    ASSERT_TRUE(Load(server.Url("/red.png")).sprite);
    ASSERT_TRUE(Load(server.Url("/blue.png")).sprite);
    // Red is used again (from the folder), so blue is now the older one.
    ImageCache::ForgetMemory();
    // Asserting Disk makes sure the file itself was used again; the eviction order checked below
    // depends on it.
    ASSERT_EQ(Load(server.Url("/red.png")).source, Source::Disk);
    ASSERT_TRUE(Load(server.Url("/green.png")).sprite);
    EXPECT_EQ(CachedFiles(), (std::set<std::string>{file("/red.png"), file("/green.png")}));
    EXPECT_LE(ImageCache::DiskBytes(), one * 5 / 2);

    // The count survives a new run, which scans the folder.
    ImageCache::Reset();
    Configure({.maxCacheBytes = one * 5 / 2});
    EXPECT_EQ(ImageCache::DiskBytes(), 2 * one);
}

TEST_F(ImageCacheTest, ADamagedCacheFileIsFetchedAgainAndLeftoversAreCleared) {
    const std::string url = server.Url("/red.png");
    ASSERT_TRUE(Load(url).sprite);
    const fs::path kept = dir / "cache" / ImageCache::FileNameOf(url);
    // The temporary stream closes at the end of the statement, so the broken bytes are on disk
    // before the cache looks at them.
    std::ofstream(kept, std::ios::binary | std::ios::trunc) << "GIF89a broken";
    std::ofstream(dir / "cache" / "half-written.tmp") << "x";
    // Without the reset the picture would be answered from memory and the damaged file never read.
    ImageCache::Reset();
    Configure();
    ImageAnswer a = Load(url);
    ASSERT_TRUE(a.sprite) << a.error;
    EXPECT_EQ(a.source, Source::Network);
    // One name left means that the new download replaced the broken file and half-written.tmp is
    // gone.
    EXPECT_EQ(CachedFiles(), (std::set<std::string>{ImageCache::FileNameOf(url)}));
}

TEST_F(ImageCacheTest, LoadsOfOneUrlAtTheSameTimeShareOneDownload) {
    int answered = 0;
    // All three loads start before any frame is stepped, so none can be answered from an earlier
    // one's finished result. Each callback adds 1 only if it got a sprite.
    for (int i = 0; i < 3; ++i) ImageCache::Load(server.Url("/green.png"), [&](const ImageAnswer& a) { answered += a.sprite ? 1 : 0; });
    Net::WaitForRequests();
    h.Step();
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(server.Answers(), 1);
}

TEST_F(ImageCacheTest, PackagedPicturesComeFromTheResources) {
    fs::create_directories(dir / "resources" / "pictures");
    // The file has an extension but the address below has none; the lookup has to find it.
    std::ofstream(dir / "resources" / "pictures" / "logo.svg") << Testing::GOOD_SVG;
    ImageAnswer a = Load("resource://pictures/logo");
    ASSERT_TRUE(a.sprite) << a.error;
    EXPECT_EQ(a.source, Source::Package);
    // A missing name, an empty one and one that climbs out of the folder all end in the same
    // error.
    for (const char* url : {"resource://pictures/none", "resource://", "resource://../../etc/passwd"}) {
        SCOPED_TRACE(url);
        ImageAnswer missing = Load(url);
        EXPECT_FALSE(missing.sprite);
        EXPECT_NE(missing.error.find("no packaged picture"), std::string::npos);
    }
    EXPECT_TRUE(CachedFiles().empty());
    EXPECT_EQ(server.Answers(), 0);
}

TEST_F(ImageCacheTest, AnImageShowsTheLatestLoadOrThePlaceholderAndFadesIn) {
    Canvas& canvas = UI::Canvas();
    Image& icon = UI::Image(canvas.transform(), {.rect = {.name = "Icon"}});
    auto placeholder = Sprite::Solid({1, 0, 1, 1});
    std::string error;
    int loaded = 0;
    UI::LoadImageInto(icon, server.Url("/missing.png"), {.errorPlaceholder = placeholder, .onError = [&](const std::string& e) { error = e; }});
    Net::WaitForRequests();
    h.Step();
    EXPECT_EQ(icon.sprite, placeholder);
    EXPECT_NE(error.find("404"), std::string::npos);

    // Two loads in flight: only the later one shows.
    UI::LoadImageInto(icon, server.Url("/red.png"), {.onLoaded = [&] { ++loaded; }});
    // The later load supersedes red, whose onLoaded must not run either, so the shared counter
    // ends at 1 and not 2.
    UI::LoadImageInto(icon, server.Url("/blue.png"), {.fadeSeconds = 0.5f, .onLoaded = [&] { ++loaded; }});
    Net::WaitForRequests();
    h.Step();
    ASSERT_TRUE(icon.sprite);
    EXPECT_EQ(MiddleColour(*icon.sprite), 0x1E1EDCu);
    EXPECT_EQ(loaded, 1);
    // One frame into a 0.5 s fade the alpha is still near 0; 0.25 s later it is about half, and a
    // further 0.3 s takes it past the end, where it must stop at exactly 1.
    EXPECT_LT(icon.color.a, 0.1f);
    h.RunSeconds(0.25f);
    EXPECT_NEAR(icon.color.a, 0.5f, 0.05f);
    h.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(icon.color.a, 1.f);

    // Nothing arrives for an image that is gone.
    UI::LoadImageInto(icon, server.Url("/green.png"), {.onLoaded = [&] { ++loaded; }});
    // The image goes while its download is under way, so the answer must be dropped; icon must not
    // be touched after this.
    Destroy(icon.gameObject());
    Net::WaitForRequests();
    h.Step(2);
    EXPECT_EQ(loaded, 1);
}
