// Files and links of an end-to-end test written and read back in one short
// form: "path=content" for a file, "path -> text" for a link.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

#include "corvane_runner.h"

namespace corvane::testing {

inline const QStringList kNotTheUsersFiles = {"appdata", "config", "xdg"};

// A file "path=content", or a link "path -> text".
inline void CreateEntry(const QString& root, const QString& entry) {
  const qsizetype arrow = entry.indexOf(" -> ");
  const QString path = root + "/" + (arrow >= 0 ? entry.left(arrow) : entry.section('=', 0, 0));
  QDir().mkpath(QFileInfo(path).path());
  if (arrow >= 0) {
    ASSERT_EQ(::symlink(QFile::encodeName(entry.mid(arrow + 4)).constData(),
                        QFile::encodeName(path).constData()),
              0);
    return;
  }
  QFile f(path);
  const QByteArray content = entry.section('=', 1).toUtf8();
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(content) == content.size())
      << entry.toStdString();
}

// The entries under `root` in the form CreateEntry takes, folders left out.
inline QStringList Entries(const CorvaneRunner& runner, const QString& root) {
  QStringList entries;
  const QMap<QString, QByteArray> snapshot = runner.Snapshot(root, kNotTheUsersFiles);
  for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
    if (it.key().endsWith('/')) continue;
    entries << (it.key().endsWith(" ->") ? it.key() + " " + it.value()
                                         : it.key() + "=" + QString::fromUtf8(it.value()));
  }
  return entries;
}

}  // namespace corvane::testing
