#pragma once
// A real HTTP server on 127.0.0.1 serving pictures for the cache tests: good PNG, JPEG and SVG
// pictures, a 404, a slow answer, a body over the size limit, pictures declaring enormous sizes
// in a few bytes, text that is no picture, and redirects to a good picture, to a file and to
// FTP. Every answer is counted, so a test can tell the network was not asked.
#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

// A PNG (or JPEG) of one colour, encoded by SDL_image.
inline std::string EncodedPicture(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool jpeg = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    std::vector<char> buffer(static_cast<size_t>(w) * h * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (jpeg)
        IMG_SaveJPG_RW(s, rw, 0, 95);
    else
        IMG_SavePNG_RW(s, rw, 0);
    auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), size);
}

inline uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header declares `side` x `side` pixels in 70 bytes: decoding it would take
// gigabytes.
inline std::string PngBomb(uint32_t side) {
    auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto chunk = [&](const std::string& type, const std::string& data) { return be(uint32_t(data.size())) + type + data + be(Crc32(type + data)); };
    std::string ihdr = be(side) + be(side) + std::string{8, 6, 0, 0, 0};
    // A valid zlib stream (one empty stored block): what follows the header never matters.
    std::string idat("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", "");
}

// A JPEG start whose frame header declares `side` x `side` pixels.
inline std::string JpegBomb(uint16_t side) {
    std::string b("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    b += char(side >> 8);
    b += char(side & 0xFF);
    b += char(side >> 8);
    b += char(side & 0xFF);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b + std::string(64, '\0');
}

inline const char* GOOD_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64"><rect width="64" height="64" fill="#2E7D32"/></svg>)";

class PictureServer {
public:
    PictureServer() {
        Serve("/red.png", EncodedPicture(32, 32, 220, 30, 30), "image/png");
        Serve("/blue.png", EncodedPicture(32, 32, 30, 30, 220), "image/png");
        Serve("/green.png", EncodedPicture(32, 32, 30, 200, 30), "image/png");
        Serve("/photo.jpg", EncodedPicture(40, 20, 240, 200, 0, true), "image/jpeg");
        Serve("/art.svg", GOOD_SVG, "image/svg+xml");
        Serve("/bomb.png", PngBomb(30000), "image/png");
        Serve("/bomb.jpg", JpegBomb(60000), "image/jpeg");
        Serve("/bomb.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"><rect width="9" height="9"/></svg>)", "image/svg+xml");
        Serve("/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="9" height="9"/></svg>)", "image/svg+xml");
        Serve("/page.html", "<html><body>not a picture</body></html>", "text/html");
        // A real PNG with three megabytes of text chunk after its header: over the 2 MB limit.
        Serve("/huge.png", EncodedPicture(8, 8, 1, 2, 3) + std::string(3u << 20, 'x'), "image/png");
        _server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !_stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(Body("/red.png"), "image/png");
        });
        Redirect("/to-red.png", "/red.png");
        Redirect("/to-file.png", "file:///etc/passwd");
        Redirect("/to-ftp.png", "ftp://127.0.0.1/red.png");
        // Counted before the answer goes out, so a client that has its answer sees the count.
        _server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++_answers;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureServer() { Stop(); }
    void Stop() {
        if (!_thread.joinable()) return;
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // Requests taken so far (404s included).
    int Answers() const { return _answers.load(); }
    std::string Body(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _bodies[path];
    }

private:
    void Serve(const std::string& path, const std::string& body, const char* type) {
        {
            std::lock_guard lock(_mutex);
            _bodies[path] = body;
        }
        _server.Get(path, [this, path, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(Body(path), type);
        });
    }
    void Redirect(const std::string& path, const std::string& to) {
        _server.Get(path, [this, to](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", to.rfind("/", 0) == 0 ? Url(to) : to);
        });
    }
    httplib::Server _server;
    std::mutex _mutex;
    std::map<std::string, std::string> _bodies;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _answers{0};
    int _port = 0;
    std::thread _thread;
};

}  // namespace Testing
