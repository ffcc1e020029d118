#pragma once
// The engine log: three levels, every line stamped with the real seconds since start.
// Lines go to standard error, to an optional file and to any listeners (tests read them there).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    double seconds;
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // "[seconds] LEVEL text", the format of the --log file.
    static std::string Format(const LogLine& line);
    static const char* LevelName(LogLevel level);

    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetEcho(bool toStderr);
    static void SetMinimumEchoLevel(LogLevel level);

    using Listener = std::function<void(const LogLine&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace Engine
