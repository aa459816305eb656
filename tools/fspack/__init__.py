"""The shared writers of the sample pack's scripts: pictures (png, shapes), scene files of the UI
editor's 2.x format (scene), skeletons and their atlases (skeleton), particle and sprite-sheet property
lists (plist) and short sounds (audio).

Scripts in tools/ import it as `from fspack import png, shapes, ...` (tools/ is the script's folder, so
it is on the import path)."""
