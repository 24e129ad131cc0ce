#pragma once
// A picture that a window scenario wrote (tests/scenarios/window_*.scn, run under xvfb-run into
// $HEROCITY_SHOT_DIR/<scenario>/, "shots" when unset), read back for pixel checks.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct ShotPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // empty when the file could not be read
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

inline std::filesystem::path ShotPath(const std::string& scenario, const std::string& file) {
    const char* dir = std::getenv("HEROCITY_SHOT_DIR");
    return std::filesystem::path(dir ? dir : "shots") / scenario / file;
}

// The picture at `file`; a file that cannot be read fails the test and gives an empty picture.
inline ShotPicture LoadShot(const std::filesystem::path& file) {
    ShotPicture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) {
        ADD_FAILURE() << "cannot read " << file << ": " << stbi_failure_reason();
        return p;
    }
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}
