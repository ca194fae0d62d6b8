"""Before and after pictures of the fifteen projects on the map."""


def generate(root, write):
    return []
