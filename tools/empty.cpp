// Keeps a layer library non-empty.
