// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace velmo {

// The tune's scratch file, "tarvio-video-slots/cancancan.midi" in a private per-user place.
// The directory is made with mode 0700, and no symbolic link is ever followed when the file
// is written or removed, so another user can't make us write or delete elsewhere.
class MusicScratch {
public:
    // `base` holds the directory; empty picks $XDG_RUNTIME_DIR, else the user's cache
    // directory ($XDG_CACHE_HOME or ~/.cache).
    explicit MusicScratch(std::filesystem::path base = {});

    const std::filesystem::path& directory() const { return m_directory; }
    const std::filesystem::path& file() const { return m_file; }

    // Replaces any earlier file with these bytes.
    bool write(std::string_view bytes) const;
    // Deletes our own regular file, then the directory if that leaves it empty.
    bool remove() const;

    static std::filesystem::path defaultBase();

private:
    std::filesystem::path m_directory;
    std::filesystem::path m_file;
};

} // namespace velmo
