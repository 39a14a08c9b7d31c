#pragma once
#include <string>

namespace eng {

// The game's assets folder (scenes/, prefabs/, levels/) and how requests name files in it.
class Assets {
public:
    // Sets the assets folder; default "assets" (relative to the working directory).
    static void setRoot(const std::string& dir);
    static const std::string& root();
    // root/relative.
    static std::string path(const std::string& relative);
    // The path as messages name it: relative to the root when inside it, else as given.
    static std::string display(const std::string& path);
    // Reads a whole file; false when it is missing or unreadable.
    static bool readText(const std::string& path, std::string& out);
    static bool exists(const std::string& path);
    // The scene or level file a request names, "" when none:
    //  - a text ending in .json or .tmj, or containing '/', is a path (as given, else under the root);
    //  - otherwise a name matched against scenes/<stem>.json, then levels/<stem>.tmj, ignoring case.
    static std::string findScene(const std::string& nameOrPath);
    // File name without folder and extension ("levels/Level8.tmj" -> "Level8").
    static std::string stem(const std::string& path);
    // Joins a file named inside a data file to the folder of that data file and normalises it.
    static std::string resolve(const std::string& dir, const std::string& relative);
};

}  // namespace eng
