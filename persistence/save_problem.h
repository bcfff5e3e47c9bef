#pragma once
// Why progress cannot be saved at the moment, for the notice the player sees.
namespace rf {

enum class SaveProblem {
    None,
    DiskFull,      // no space left, or the disk quota is used up
    NoPermission,  // the data folder or the file is read-only
    FileTooLarge,  // the process may not write a file that big
    Unreadable,    // the save file exists but could not be read, so it must not be replaced
    Other,
};

// The problem behind a failed write's errno.
SaveProblem saveProblemOf(int error);

}  // namespace rf
