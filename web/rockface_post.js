// The page's view of the running game: the same figures as the native --stats file, plus the
// touches the game saw and the state of the browser storage. Tests and the debug overlay read it.
Module['rockfaceStats'] = function() {
  return JSON.parse(UTF8ToString(_rockface_stats()));
};
