// TODO(apps): the launcher.
