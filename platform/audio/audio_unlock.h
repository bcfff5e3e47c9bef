#pragma once
// A browser starts its audio suspended until the user touches the page. armAudioUnlock()
// resumes it on the first touch, click or key press; audioContextState() says where it is
// ("running", "suspended", "closed", or "none" where there is no browser or no context).
namespace rf {

void armAudioUnlock();
const char* audioContextState();

}  // namespace rf
