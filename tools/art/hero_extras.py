def build(m):
    pass
