import { Modal } from '../../core/frame/Modal';
import { shortDate } from '../../core/text/shortDate';
import {
  capitalised,
  detailList,
  isMeetingKind,
  isPresent,
  type AttendanceRecord,
  type DetailTab,
  type MemberSummary,
} from './rules';

export interface DetailDialogProps {
  record: AttendanceRecord;
  tab: DetailTab;
  onTab: (tab: DetailTab) => void;
  onOpenReport: (member: MemberSummary) => void;
  onClose: () => void;
}

const TABS: DetailTab[] = ['todos', 'presentes', 'faltosos'];

export function DetailDialog({ record, tab, onTab, onOpenReport, onClose }: DetailDialogProps) {
  const meeting = isMeetingKind(record.tipo);
  const listed = detailList(record, tab);
  return (
    <Modal eyebrow={record.unidade} title={`${record.tipo} · ${shortDate(record.data)}`} onClose={onClose}>
      <div className="attendance-tabs" role="tablist">
        {TABS.map((t) => (
          <button
            key={t}
            type="button"
            role="tab"
            aria-selected={t === tab}
            className={`attendance-tab${t === tab ? ' current' : ''}`}
            onClick={() => onTab(t)}
          >
            {capitalised(t)}
          </button>
        ))}
      </div>
      <ul className="attendance-detail-list">
        {listed.map((member, index) => {
          const present = isPresent(record, member.matricula);
          return (
            <li key={`${String(member.matricula)}-${index}`}>
              <button
                type="button"
                className="attendance-detail-row"
                onClick={meeting ? () => onOpenReport(member) : undefined}
              >
                <span className="attendance-detail-name">{member.nome}</span>
                <span className={`attendance-badge ${present ? 'present' : 'absent'}`}>{present ? 'Presente' : 'Falta'}</span>
                {meeting && <span className="attendance-detail-more">Ver relatório →</span>}
              </button>
            </li>
          );
        })}
      </ul>
      {meeting &&
        (record.pode_editar_relatorios === true ? (
          <p className="attendance-window open">Edição disponível por 3 dias</p>
        ) : (
          <p className="attendance-window">Prazo de edição encerrado</p>
        ))}
    </Modal>
  );
}
