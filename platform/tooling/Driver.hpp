#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class App;

// The automation driver: one JSON request per line on standard input, one JSON answer per line
// on standard output. Returns the exit code when the input ends or a quit arrives.
int runDriver(App& app);

// Answers one request; used by the driver loop and by tests that drive an App in-process.
nlohmann::json handleDriverRequest(App& app, const nlohmann::json& request, bool& quit);

// Answers one request line as the driver loop does (the browser page's drive(line)): the answer line,
// an error for a blank, malformed, too deep or too long line.
std::string answerDriverLine(App& app, const std::string& line, bool& quit);

// Lists every object of the loaded scenes with its widgets and components' fields.
nlohmann::json describeTree(App& app);

}  // namespace platform
