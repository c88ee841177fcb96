// The donor of the precompiled headers: nothing of its own.
