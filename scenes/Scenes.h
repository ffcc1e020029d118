#pragma once
// Registers every scene builder of the app under its name and build index.
void RegisterAllScenes();
