/*
 * Folds an errno value into the few causes the notice tells apart; codes without a case become
 * Other, and Unreadable is never returned here.
 */
#include "persistence/save_problem.h"

#include <cerrno>

namespace rf {

SaveProblem saveProblemOf(int error) {
    switch (error) {
        case 0:
            return SaveProblem::None;
        case ENOSPC:
        case EDQUOT:
            return SaveProblem::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return SaveProblem::NoPermission;
        case EFBIG:
            return SaveProblem::FileTooLarge;
        default:
            return SaveProblem::Other;
    }
}

}  // namespace rf
