"""Generators of Quillmarsh's art. Run scripts/gen-art.py from the repository root."""
