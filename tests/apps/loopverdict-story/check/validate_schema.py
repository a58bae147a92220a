#!/usr/bin/env python3
"""Validates story content folders against the JSON Schema in assets/story/schema.

Usage: validate_schema.py SCHEMA_DIR [--valid DIR...] [--invalid FILE...]
Every content file of each --valid folder (loop_events.json, end_events.json,
character_list.json, collections.json, Characters/*.json) must validate; every --invalid file must not, which
shows that the schema catches what the game cannot read. Exit status 1 on any mismatch.
"""
import json
import pathlib
import sys

from jsonschema import Draft202012Validator

try:  # jsonschema 4.18 and later resolve references through a registry
    from referencing import Registry, Resource
except ImportError:  # Debian 12's jsonschema 4.10: a resolver with a store
    Registry = None

SCHEMA_OF = {
    "loop_events.json": "loop_events.schema.json",
    "end_events.json": "end_events.schema.json",
    "character_list.json": "character_list.schema.json",
    "collections.json": "collections.schema.json",
}


def load_registry(schema_dir):
    store = {}
    for path in sorted(schema_dir.glob("*.schema.json")):
        contents = json.loads(path.read_text(encoding="utf-8"))
        Draft202012Validator.check_schema(contents)
        store[path.as_uri()] = contents
    if Registry is None:
        return store
    registry = Registry()
    for uri, contents in store.items():
        registry = registry.with_resource(uri, Resource.from_contents(contents))
    return registry


def validator_for(registry, uri):
    if Registry is None:
        from jsonschema import RefResolver
        return Draft202012Validator(registry[uri], resolver=RefResolver(uri, registry[uri], store=registry))
    return Draft202012Validator({**registry.contents(uri), "$id": uri}, registry=registry)


def schema_for(schema_dir, file):
    name = SCHEMA_OF.get(file.name)
    if name is None and file.parent.name == "Characters":
        name = "character.schema.json"
    return None if name is None else schema_dir / name


def errors_of(schema_dir, registry, file):
    schema_path = schema_for(schema_dir, file)
    if schema_path is None:
        return [f"no schema for {file.name}"]
    try:
        document = json.loads(file.read_text(encoding="utf-8"))
    except (ValueError, UnicodeDecodeError) as error:
        return [f"not JSON: {error}"]
    validator = validator_for(registry, schema_path.as_uri())
    errors = []
    for error in validator.iter_errors(document):
        cause = deepest_cause(error)
        errors.append(f"{'/'.join(map(str, cause.absolute_path))}: {cause.message}")
    return errors


def deepest_cause(error):
    """The cause of an anyOf or if-then failure that lies deepest in the document: the member
    at fault rather than the event that holds it."""
    leaves, stack = [error], list(error.context)
    while stack:
        e = stack.pop()
        if e.context:
            stack.extend(e.context)
        else:
            leaves.append(e)
    return max(leaves, key=lambda e: (len(e.absolute_path), e.validator not in ("type", "anyOf")))


def content_files(folder):
    files = [folder / name for name in SCHEMA_OF if (folder / name).exists()]
    return files + sorted((folder / "Characters").glob("*.json"))


def main(argv):
    schema_dir = pathlib.Path(argv[1]).resolve()
    registry = load_registry(schema_dir)
    mode, failures, checked = None, 0, 0
    for arg in argv[2:]:
        if arg in ("--valid", "--invalid"):
            mode = arg
            continue
        path = pathlib.Path(arg).resolve()
        for file in content_files(path) if mode == "--valid" else [path]:
            checked += 1
            errors = errors_of(schema_dir, registry, file)
            if mode == "--valid" and errors:
                failures += 1
                print(f"{file}: does not validate:\n  " + "\n  ".join(errors[:10]))
            elif mode == "--invalid" and not errors:
                failures += 1
                print(f"{file}: validates, but the game cannot read it")
    print(f"{checked} files checked, {failures} mismatches")
    return 1 if failures or not checked else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
